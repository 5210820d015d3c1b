#pragma once

// The main window: the area of the child windows, the menus, the tool strip, the status bar and
// the closing sequence. Menu items whose windows live in other parts of the program run the
// command registered under the window's name (RegistraComando); until one is registered they
// tell the user that the function is not yet available.

#include "foundation/Globali.h"
#include "main_window/ProtezioneAccesso.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QVariant>
#include <functional>
#include <memory>

class About;
class ExToolTip;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QToolBar;

namespace aggiornamento {
class VerificaAggiornamenti;
struct DateServite;
}

class MDIMain : public QMainWindow
{
    Q_OBJECT
public:
    // Windows that other parts of the program open, by their name; the argument is the value
    // the menu item sets first (intElemento, intIndice, bUsura, the restore source).
    using Comando = std::function<void(MDIMain &principale, const QVariant &argomento)>;
    // An empty command takes the registration back.
    static void RegistraComando(const QString &strFinestra, Comando comando);
    // The one notice of a function that has not been built yet.
    static void FunzioneNonDisponibile(const QString &strFinestra);
    // Runs a registered command from a window that is not the main window (the rate chooser
    // opens the bracket editor "Scaglioni"), as its menu item would; nothing without a main window.
    static void EseguiComando(const QString &strFinestra, const QVariant &argomento = {});

    MDIMain(StatoGlobale &g, About *about = nullptr, QWidget *parent = nullptr);
    ~MDIMain() override;

    // Answers of the dialogs it opens.
    QString strAzione;
    int intAzione = 0;
    bool bLoginOK = false;
    QString strNumero, strAnno, strProgressivo;

    QMdiArea *mdiArea() const { return m_mdi; }
    QAction *voce(const QString &nome) const;
    QMenu *menu(const QString &nome) const;
    QPushButton *pulsante(int i) const { return m_cmdMenu[i]; }
    QLabel *pannelloUtente() const { return m_pnlUtente; }
    QLabel *pannelloTasti() const { return m_pnlTasti; }
    QToolBar *barraPulsanti() const { return m_barra; }
    protezione::ProtezioneAccesso &protezione() { return *m_protezione; }
    ExToolTip *toolTip() const { return m_toolTip; }

    // The main window's list of keys, which tool windows put back when they close.
    static QString TestoTasti();

    // Case commands behind the access gate; bUsura from the menu they come from.
    void CreaNuovaPratica(bool bUsura);
    void ApriPraticaPerNumero(bool bUsura);
    void ApriArchivioPratiche(bool bUsura);
    // The gate: true when the command may go on.
    bool ConsentiAccesso();

    void ProteggiAccesso();
    void AggiornamentoGlobale();
    void MostraAvvisoAggiornamento(const aggiornamento::DateServite &date);
    void ModificaDatiUtente();
    void RipristinaPosizioneFinestre();
    // Reads the preferences the window shows again from the archive (after a restore replaced
    // them): the button bar's side, the four check marks of the Preferenze menu, the Euro symbol
    // and the window-placement choice.
    void ApplicaPreferenze();
    void PrimaAttivazione();
    // What each activation runs: PrimaAttivazione, with an archive held by another station's
    // write told as such and tried again at the user's word.
    void Attivazione();

    aggiornamento::VerificaAggiornamenti *verifica() const { return m_verifica; }
    // While a statement waits for the archive another station holds: the busy pointer and a line
    // in the status bar, both gone when the wait ends. Told by the database layer.
    void AttesaArchivio(bool inAttesa);

Q_SIGNALS:
    void chiuso();

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void creaMenu();
    void creaBarra();
    void creaStato();
    void allineaBarra();
    void esegui(const QString &strFinestra, const QVariant &argomento = {});
    void eseguiProtetto(const QString &strFinestra, const QVariant &argomento = {});
    QAction *aggiungi(QMenu *m, const char *nome, const QString &testo, const QKeySequence &tasto,
                      std::function<void()> azione);
    QMenu *sottomenu(QMenu *m, const char *nome, const QString &testo);
    void commuta(const char *voce, const char *campo);
    bool login(const QString &strCaption);
    void apriPdf();
    void aggiornaSfondo();
    // The archive list closes before a case is started or opened by number.
    void chiudiArchivioPratiche();

    StatoGlobale &m_g;
    About *m_about;
    std::unique_ptr<protezione::ProtezioneAccesso> m_protezione;
    QMdiArea *m_mdi;
    QPixmap m_sfondo; // the background picture as loaded; null when there is none
    QToolBar *m_barra = nullptr;
    QPushButton *m_cmdMenu[8] = {};
    QLabel *m_pnlUtente = nullptr;
    QLabel *m_pnlTasti = nullptr;
    QHash<QString, QAction *> m_voci;
    QHash<QString, QMenu *> m_menu;
    ExToolTip *m_toolTip = nullptr;
    bool m_bBalloonMostrato = false;
    bool m_bPrimaAttivazione = true;
    bool m_bAttesaArchivio = false;
    aggiornamento::VerificaAggiornamenti *m_verifica = nullptr;
};
