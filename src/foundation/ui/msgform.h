#pragma once

#include <QDialog>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;

// The message window behind MsgPersonalizzato: the caller's caption, text, icon and buttons; it
// answers with the index of the button pressed. Esc answers with the last index, so callers put
// the choice that cancels last. The window has no close box; closing it any other way counts as
// Esc.
//
// The caller sets the public members, then shows the window; the layout is made when it first
// shows. Sizes follow the design in twips (1/15 pixel), scaled to the screen's width.
class msgform : public QDialog
{
public:
    explicit msgform(QWidget *parent = nullptr);

    int pressed = 0;
    bool bOnTop = false;
    QString strTitolo;
    QString strMessaggio; // line breaks are carriage returns (or line feeds)
    int intIcona = 0;     // 0 none, 1 error, 2 question, 3 warning, 4 information
    bool bCentered = false;
    int intPulsanteConFuoco = 0;
    QStringList arrPulsanti;
    float sngCoefficienteFont = 1.0f;

    // The design's arithmetic, apart from any widget. All values in twips; the window's rectangle
    // is its outer one on the screen, the others count from its client area.
    struct Misure
    {
        double larghezzaSchermo = 0;
        double altezzaSchermo = 0;
        std::function<double(const QString &)> larghezzaTesto;    // a caption in the window's font
        std::function<double(double larghezza)> altezzaMessaggio; // the wrapped message at that width
    };
    struct Layout
    {
        QRectF finestra;
        QRectF etichetta;
        QList<QRectF> pulsanti;
    };
    static Layout calcolaLayout(const QStringList &arrPulsanti, bool bCentered, const Misure &misure);

    // The button row as built (for tests): left to right.
    QList<QPushButton *> pulsanti() const { return m_pulsanti; }

    void reject() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void carica();

    bool m_caricata = false;
    QLabel *m_immagine = nullptr;
    QLabel *m_messaggio = nullptr;
    QList<QPushButton *> m_pulsanti;
};
