#pragma once

// The on-line update notice without windows: the service's addresses (settings of the
// installation), the reading of the dates page's answer address, the due rule, the check itself
// over QNetworkAccessManager, and the rule for addresses handed to the desktop.

#include "foundation/Globali.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace aggiornamento {

// Only web pages and mail links are handed to the desktop; a settings value that is anything
// else (a file, a program) is not opened.
bool IndirizzoApribile(const QUrl &indirizzo);

// Section "Internet" of the settings. No address is built in: an address that is not set is
// empty, and the function that needs it says the service is not configured.
struct IndirizziServizio
{
    QString strHost;          // "Host", with its scheme
    QString strCartellaTest;  // "CartellaTest"
    QString strCartellaDate;  // "CartellaDate"
    QString strSitoEditore;   // "SitoEditore": home page
    QString strPaginaRivalutazione;
    QString strPaginaDanno;
    QString strPaginaTassi;
    QString strSitoDownload;  // "SitoDownload": the news pages
    QString strEmailAssistenza;
    QString strEmailProdotto;

    QUrl PaginaTest() const;
    QUrl PaginaDate() const;
    QString IndirizzoRisposta() const; // host/dates folder/datediaggiornamento.html
    QUrl PaginaAggiornamento(const QString &strEdizione) const;
    QUrl PaginaNovita(const QString &strEdizione) const;
    QUrl MessaggioAssistenza(const QString &strTitoloVersione) const;
    // The host name of the home page, for the menu caption.
    QString NomeSito() const;
    // The update service has an address to ask.
    bool Configurato() const;
};

// The notice of a function of the Internet menu whose address the installation has not set.
extern const char *const kTestoServizioNonConfigurato;

IndirizziServizio LeggiIndirizzi(const StatoGlobale &g);

struct DateServite
{
    QString strIndici;
    QString strProgramma;
};

// The two dates of an answer address, or nothing when it is not the answer address. A missing
// pair gives an empty date.
std::optional<DateServite> LeggiRisposta(const QString &indirizzo, const QString &strIndirizzoRisposta);

// Due when the stored date is empty or earlier than the served one; a date that cannot be read
// on either side counts as due.
bool DaAggiornare(const QString &strMemorizzata, const QString &strServita);

struct Esito
{
    bool bIndiciDaAggiornare = true;
    bool bEseguibileDaAggiornare = true;
};
// Compares the served dates with the settings Aggiornamento/"Indici" and "Programma".
Esito ConfrontaDate(const StatoGlobale &g, const DateServite &servite);

// One check at a time: test page, then dates page. Each page follows redirects and is given up
// after the time limit. Only the address where each page ends is used; nothing of the bodies.
class VerificaAggiornamenti : public QObject
{
    Q_OBJECT
public:
    enum class Stato { Inattivo, Test, Date };

    VerificaAggiornamenti(const IndirizziServizio &indirizzi, QObject *parent = nullptr);
    ~VerificaAggiornamenti() override;

    void ImpostaTempoMassimo(int ms) { m_tempoMassimo = ms; }
    Stato stato() const { return m_stato; }
    // Starts (or starts again) with the test page.
    void Avvia();
    QString strEventoChiamante() const { return m_evento; }

Q_SIGNALS:
    // The service did not answer: no connection, or a wrong address. The caller may Avvia again.
    void connessioneAssente();
    void dateLette(aggiornamento::DateServite servite);
    // The dates page did not end at its answer address: the check ends without a word.
    void terminata();

private:
    void richiedi(const QUrl &url, Stato stato);
    void fine(QNetworkReply *reply);

    IndirizziServizio m_indirizzi;
    QNetworkAccessManager *m_rete;
    QPointer<QNetworkReply> m_risposta;
    Stato m_stato = Stato::Inattivo;
    int m_tempoMassimo = 20000;
    QString m_evento;
};

} // namespace aggiornamento
