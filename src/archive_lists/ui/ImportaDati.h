#pragma once

// "Importazione dei dati da una versione precedente": the folder of an earlier installation
// (typed, or chosen with "&Sfoglia..."), "Imp&orta", the progress of the cases and movements
// passes line by line, and the counts of the cases added and overwritten. Modal; no menu opens
// it (ProponiImportazioneDati offers it). While a run goes on, neither command nor Esc nor the
// close box acts; after a run that found cases "Imp&orta" stays off until the window is opened
// again.

#include "archive_lists/Importazione.h"
#include "foundation/Globali.h"

#include <QDialog>
#include <functional>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace archive_lists {

class ImportaDati : public QDialog
{
    Q_OBJECT
public:
    // From its construction (and every showing) to its closing or destruction the state's
    // bImportaDatiAperto is true.
    explicit ImportaDati(StatoGlobale &g, QWidget *parent = nullptr);
    ~ImportaDati() override;

    // Set before the window shows: the first text of the path field, and which frame of progress
    // lines is shown (0 the files of the DOS-era versions, 1 the archive's tables).
    QString strPercorsoPrecedente;
    int intTipoVersionePrecedente = 1;
    // The earlier installation's settings (the registered user); none: nothing is copied.
    std::function<std::unique_ptr<QSettings>()> impostazioniPrecedenti;
    // The clock of the run (tests).
    QDateTime adesso;

    QLineEdit *txtPercorsoPrecedente;
    QPushButton *cmdSfoglia;
    QGroupBox *FrameDOS;
    QGroupBox *FrameWin;
    QLabel *Label[4];
    QProgressBar *ProgressBar[4];
    QLabel *lblPercentuale[4];
    QLabel *imgSpunta[4];
    QLabel *Label2;
    // "Imp&orta" (0), "C&hiudi" (1).
    QPushButton *cmdMenu[2];
    QFrame *frmPratiche;
    QLabel *lblPraticheInserite;
    QLabel *lblPraticheModificate;
    QStatusBar *StatusBar;

    bool inCorso() const { return m_inCorso; }

    void Importa();
    void Sfoglia();
    // The window's own searches of an earlier installation (nothing calls them from a menu): the
    // chosen folder goes to strPercorsoPrecedente and is answered.
    QString CercaVersionePrecedente(const QString &sottoPercorso);
    QString CercaCartellaVersionePrecedente(const QString &modello);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    void done(int r) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void segnaFallita(int linea);
    OsservatoreImportazione osservatore();

    StatoGlobale &m_g;
    bool m_inCorso = false;
    bool m_posizionata = false;
};

// Offers the import while no import has been run (Installazione/"Importazione dati" empty).
void ProponiImportazioneDati(StatoGlobale &g, QWidget *parent);

} // namespace archive_lists
