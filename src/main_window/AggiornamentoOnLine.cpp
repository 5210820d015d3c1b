/*
 * Asks the update service for the dates of its indices and program, and decides whether the stored
 * ones are behind. LeggiIndirizzi turns the settings into an IndirizziServizio, whose methods
 * build the page addresses. VerificaAggiornamenti fetches the test page and, once that has been
 * redirected, the dates page: richiedi starts a request, fine handles its end and picks the next
 * step. The dates travel in the query of the address where the dates page ends; LeggiRisposta
 * extracts them, dateLette hands them out and ConfrontaDate can set them against the settings.
 */
#include "main_window/AggiornamentoOnLine.h"

#include <QDate>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace aggiornamento {

namespace {

// Host "h//", folder "date" and page "p.html" give "h/date/p.html"; an empty folder gives
// "h/p.html". Just the host is trimmed, so a slash around the folder name stays.
QString unisci(const QString &host, const QString &cartella, const QString &pagina)
{
    QString h = host;
    while (h.endsWith(u'/'))
        h.chop(1);
    return cartella.isEmpty() ? h + u'/' + pagina : h + u'/' + cartella + u'/' + pagina;
}

// The text between the n-th and the next separator (n from 1), or empty.
QString estraiCampo(const QString &testo, QChar sep, int n)
{
    const QStringList parti = testo.split(sep);
    return n - 1 < parti.size() ? parti.at(n - 1) : QString();
}

QDate leggiData(const QString &s)
{
    // The first format that fits wins, and with slashes the day comes before the month:
    // "05/03/2024" is 5 March.
    for (const char *f : {"dd-MM-yyyy", "d-M-yyyy", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(s.trimmed(), QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

bool IndirizzoApribile(const QUrl &u)
{
    if (!u.isValid())
        return false;
    const QString s = u.scheme().toLower();
    if (s == QLatin1String("mailto"))
        return !u.path().isEmpty();
    return (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

QUrl IndirizziServizio::PaginaTest() const
{
    return QUrl(unisci(strHost, strCartellaTest, QStringLiteral("velsor_test_connessione.asp")));
}

QUrl IndirizziServizio::PaginaDate() const
{
    return QUrl(unisci(strHost, strCartellaDate, QStringLiteral("velsor_datediaggiornamento.asp")));
}

QString IndirizziServizio::IndirizzoRisposta() const
{
    return unisci(strHost, strCartellaDate, QStringLiteral("datediaggiornamento.html"));
}

QUrl IndirizziServizio::PaginaAggiornamento(const QString &e) const
{
    return QUrl(unisci(strHost, e + QStringLiteral("2006~globale"), QStringLiteral("agg_") + e + QStringLiteral(".html")));
}

// Edition "x" gives folder "x2006~globale/x" and page "novita_x.html", one folder deeper than
// PaginaAggiornamento.
QUrl IndirizziServizio::PaginaNovita(const QString &e) const
{
    return QUrl(unisci(strSitoDownload, e + QStringLiteral("2006~globale/") + e,
                       QStringLiteral("novita_") + e + QStringLiteral(".html")));
}

QUrl IndirizziServizio::MessaggioAssistenza(const QString &strTitoloVersione) const
{
    QUrl u;
    u.setScheme(QStringLiteral("mailto"));
    u.setPath(strEmailAssistenza);
    QUrlQuery q;
    // Encoded before it enters the query, so that a title such as "A & B" travels as "A%20%26%20B"
    // and its "&" does not start a new item.
    q.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(strTitoloVersione)));
    q.addQueryItem(QStringLiteral("cc"), QString::fromLatin1(QUrl::toPercentEncoding(strEmailProdotto)));
    u.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return u;
}

// Empty when the setting has no scheme, because QUrl then reads the whole text as a path.
QString IndirizziServizio::NomeSito() const { return QUrl(strSitoEditore).host(); }

bool IndirizziServizio::Configurato() const { return IndirizzoApribile(QUrl(strHost)); }

const char *const kTestoServizioNonConfigurato =
    "Il servizio Internet del programma non è configurato in questa installazione: i suoi indirizzi "
    "si impostano nella sezione \"Internet\" delle impostazioni";

IndirizziServizio LeggiIndirizzi(const StatoGlobale &g)
{
    const auto s = g.Impostazioni();
    // The default serves for an absent key; a folder stored as empty stays empty, and unisci then
    // leaves it out.
    auto v = [&](const char *chiave, const char *predefinito) {
        return s->value(QStringLiteral("Internet/") + QLatin1String(chiave), QString::fromLatin1(predefinito)).toString();
    };
    IndirizziServizio i;
    // No address of a real service is built in: an installation sets its own.
    i.strHost = v("Host", "");
    i.strCartellaTest = v("CartellaTest", "test");
    i.strCartellaDate = v("CartellaDate", "date");
    i.strSitoEditore = v("SitoEditore", "");
    i.strPaginaRivalutazione = v("PaginaRivalutazione", "");
    i.strPaginaDanno = v("PaginaDanno", "");
    i.strPaginaTassi = v("PaginaTassi", "");
    i.strSitoDownload = v("SitoDownload", "");
    i.strEmailAssistenza = v("EmailAssistenza", "");
    i.strEmailProdotto = v("EmailProdotto", "");
    return i;
}

std::optional<DateServite> LeggiRisposta(const QString &indirizzo, const QString &strIndirizzoRisposta)
{
    if (!indirizzo.startsWith(strIndirizzoRisposta))
        return std::nullopt;
    // Pairs count by position and their names are ignored: "?a=01-02-2024&b=03-02-2024" gives
    // 01-02-2024 for the indices and 03-02-2024 for the program. Decoding comes after the
    // splitting, so an encoded separator inside a value does not cut it.
    const QString query = estraiCampo(indirizzo, u'?', 2);
    const QStringList coppie = query.split(u'&');
    DateServite d;
    d.strIndici = QUrl::fromPercentEncoding(estraiCampo(coppie.value(0), u'=', 2).toLatin1());
    d.strProgramma = QUrl::fromPercentEncoding(estraiCampo(coppie.value(1), u'=', 2).toLatin1());
    return d;
}

bool DaAggiornare(const QString &strMemorizzata, const QString &strServita)
{
    if (strMemorizzata.isEmpty())
        return true;
    const QDate m = leggiData(strMemorizzata);
    const QDate s = leggiData(strServita);
    if (!m.isValid() || !s.isValid())
        return true;
    // Compared as dates, not text: stored "31-01-2024" against served "1/2/2024" is due, while
    // equal dates are not.
    return m < s;
}

Esito ConfrontaDate(const StatoGlobale &g, const DateServite &servite)
{
    const auto s = g.Impostazioni();
    Esito e;
    e.bIndiciDaAggiornare = DaAggiornare(s->value(QStringLiteral("Aggiornamento/Indici")).toString(), servite.strIndici);
    e.bEseguibileDaAggiornare =
        DaAggiornare(s->value(QStringLiteral("Aggiornamento/Programma")).toString(), servite.strProgramma);
    return e;
}

VerificaAggiornamenti::VerificaAggiornamenti(const IndirizziServizio &indirizzi, QObject *parent)
    : QObject(parent), m_indirizzi(indirizzi), m_rete(new QNetworkAccessManager(this))
{
}

VerificaAggiornamenti::~VerificaAggiornamenti()
{
    if (m_risposta)
        m_risposta->abort();
}

void VerificaAggiornamenti::Avvia()
{
    m_evento.clear();
    richiedi(m_indirizzi.PaginaTest(), Stato::Test);
}

void VerificaAggiornamenti::richiedi(const QUrl &url, Stato stato)
{
    if (m_risposta) {
        QNetworkReply *vecchia = m_risposta;
        m_risposta = nullptr;
        // abort() emits finished at once; cut off first, the old reply cannot reach fine, which is
        // why it is released here.
        vecchia->disconnect(this);
        vecchia->abort();
        vecchia->deleteLater();
    }
    m_stato = stato;
    QNetworkRequest r(url);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setMaximumRedirectsAllowed(10);
    // Set on each request, so the dates page gets the full limit again after the test page.
    r.setTransferTimeout(m_tempoMassimo);
    QNetworkReply *reply = m_rete->get(r);
    m_risposta = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { fine(reply); });
}

void VerificaAggiornamenti::fine(QNetworkReply *reply)
{
    // Deferred because the reply is still emitting finished; its address can still be read below.
    reply->deleteLater();
    if (reply != m_risposta)
        return;
    // Reply and state are cleared before any signal goes out, so a slot may call Avvia straight
    // away without its new request being overwritten here.
    m_risposta = nullptr;
    const Stato stato = m_stato;
    m_stato = Stato::Inattivo;
    const QUrl arrivo = reply->url();
    if (stato == Stato::Test) {
        // The service answers the test page by sending the browser on; ending where it began
        // (or not at all) means it did not answer.
        if (arrivo == m_indirizzi.PaginaTest()) {
            Q_EMIT connessioneAssente();
            return;
        }
        m_evento = QStringLiteral("itmInternetAggGlobale_Click");
        richiedi(m_indirizzi.PaginaDate(), Stato::Date);
        return;
    }
    if (stato == Stato::Date) {
        // Kept fully encoded, as LeggiRisposta splits first and decodes afterwards.
        const auto d = LeggiRisposta(arrivo.toString(QUrl::FullyEncoded), m_indirizzi.IndirizzoRisposta());
        if (d) {
            Q_EMIT dateLette(*d);
            return;
        }
        Q_EMIT terminata();
    }
}

} // namespace aggiornamento
