#pragma once

// The final-date correction: moves the open case's final date forward, to at least the date of a
// movement or of a bracket that lies after it. There is no cancel button: the close box leaves
// the final date as it was, and so does Esc.

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace campi {
class CampoData;
}

namespace case_form {


class CorrezioneDataFinale : public QDialog
{
    Q_OBJECT
public:
    // strNuovaData: the least final date the caller needs, "dd-mm-yyyy". ScriviDataFinale writes
    // the date confirmed into the case (its final-date box and PraticaCorrente.DataFine).
    CorrezioneDataFinale(const QString &strNuovaData, const QDate &datDataInizio,
                         std::function<void(const QString &strDataFine)> ScriviDataFinale, QWidget *parent = nullptr);

    QLabel *lblMessaggio() const { return m_lblMessaggio; }
    campi::CampoData *txtDataFinale() const { return m_txtDataFinale; }
    QPushButton *cmdMenu() const { return m_cmdMenu; }

    void done(int r) override;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void conferma();
    void lasciaData();

    QDate m_datDataInizio;
    std::function<void(const QString &)> m_scrivi;
    QLabel *m_lblMessaggio;
    campi::CampoData *m_txtDataFinale;
    QToolButton *m_cmdCalendario;
    QPushButton *m_cmdMenu;
    // Context of the connections whose signals the window's own destruction still sends (it
    // hides the window, and the box with the focus is left): they end here, with the last member.
    QObject m_collegamenti;
};

// Opens the dialog modally; true when a date was written.
bool ApriCorrezioneDataFinale(QWidget *parent, const QString &strNuovaData, const QDate &datDataInizio,
                              std::function<void(const QString &strDataFine)> ScriviDataFinale);

} // namespace case_form
