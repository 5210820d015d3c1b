/*
 * Exercises the online update check, from the pure rules (which links may be opened, how the
 * answer address is read, when data are due) to a whole run over HTTP. For the runs,
 * ServizioDiProva plays the web service, indirizzi points the check at it, Ascolto records the
 * signals and attendi turns the event loop until one arrives. The server lives in the test's own
 * thread, so it answers only while attendi processes events. Each run needs its redirects set and
 * its Ascolto connected before Avvia.
 */
#include "ProvaMainWindow.h"

#include "main_window/AggiornamentoOnLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace aggiornamento;

namespace {

TEST(Aggiornamento, AddressesOpenedForTheUser)
{
    struct Caso { const char *indirizzo; bool apribile; };
    const Caso casi[] = {
        {"https://www.example.it/pagina.html", true},
        {"http://www.example.it", true},
        {"mailto:assistenza@example.it?subject=Velsor", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(IndirizzoApribile(QUrl(QString::fromLatin1(c.indirizzo))), c.apribile) << c.indirizzo;
}

// The dates are taken by position: the first value is the index date, the second the programme
// date, and a missing second stays empty. An address on a page other than the expected one gives
// no result at all.
TEST(Aggiornamento, AnswerAddressGivesTheTwoDates)
{
    const QString r = "http://h/date/datediaggiornamento.html";
    struct Caso { const char *nome; QString indirizzo; bool letta; QString indici; QString programma; };
    const Caso casi[] = {
        {"two pairs", r + "?indici=01-06-2009&programma=15-05-2009", true, "01-06-2009", "15-05-2009"},
        {"names are not looked at", r + "?a=1-6-2009&b=2-6-2009", true, "1-6-2009", "2-6-2009"},
        {"single pair", r + "?indici=01-06-2009", true, "01-06-2009", ""},
        {"text after a second question mark dropped", r + "?i=01-06-2009&p=02-06-2009?x", true, "01-06-2009", "02-06-2009"},
        {"another page", "http://h/date/errore.html?i=1&p=2", false, "", ""},
    };
    for (const Caso &c : casi) {
        const auto d = LeggiRisposta(c.indirizzo, r);
        ASSERT_EQ(d.has_value(), c.letta) << c.nome;
        if (d) {
            EXPECT_EQ(d->strIndici, c.indici) << c.nome;
            EXPECT_EQ(d->strProgramma, c.programma) << c.nome;
        }
    }
}

TEST(Aggiornamento, DueRule)
{
    struct Caso { const char *nome; QString memorizzata; QString servita; bool dovuto; };
    // The "earlier" row also proves that dates are compared as dates: as text, "31-05-2009" sorts
    // after "01-06-2009" and would not be due. A date missing or unreadable on either side counts
    // as due.
    const Caso casi[] = {
        {"nothing stored", "", "01-06-2009", true},
        {"earlier", "31-05-2009", "01-06-2009", true},
        {"equal", "01-06-2009", "01-06-2009", false},
        {"later", "02-06-2009", "01-06-2009", false},
        {"served date unreadable", "01-06-2009", "", true},
        {"stored date unreadable", "ieri", "01-06-2009", true},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(DaAggiornare(c.memorizzata, c.servita), c.dovuto) << c.nome;
}

// A small web server on 127.0.0.1 that answers each path from a table: a redirect or a page.
class ServizioDiProva : public QObject
{
public:
    QHash<QString, QString> redirect; // path -> Location
    // Full paths with their query, in order of arrival, so a test can also prove that a page was
    // not asked for.
    QStringList richieste;
    QTcpServer server;

    ServizioDiProva()
    {
        // With no port given the system picks a free one, which host() reads back.
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied until
            // it gives null.
            while (QTcpSocket *s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray req = s->readAll();
                    // The second word of the request line: "GET /test/a.asp HTTP/1.1" gives
                    // "/test/a.asp". value() gives an empty text where indexing would fail on a
                    // short request.
                    const QString path = QString::fromLatin1(req.split(' ').value(1));
                    richieste << path;
                    QByteArray risposta;
                    // The query is cut off for the lookup, so a redirect matches its page whatever
                    // parameters are sent.
                    const QString base = path.section(u'?', 0, 0);
                    if (redirect.contains(base))
                        risposta = "HTTP/1.1 302 Found\r\nLocation: " + redirect[base].toLatin1() +
                                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    else
                        risposta = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
                    s->write(risposta);
                    // The socket closes only after the bytes just queued have been written.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString host() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
};

IndirizziServizio indirizzi(const QString &host)
{
    IndirizziServizio i;
    i.strHost = host;
    i.strCartellaTest = "test";
    i.strCartellaDate = "date";
    return i;
}

// What the check reported.
struct Ascolto
{
    int assente = 0, fine = 0;
    QList<DateServite> date;
    // The lambdas keep this object's address, so it must not be copied or moved, and v must send
    // no signal after it is gone.
    explicit Ascolto(VerificaAggiornamenti &v)
    {
        QObject::connect(&v, &VerificaAggiornamenti::connessioneAssente, [this] { ++assente; });
        QObject::connect(&v, &VerificaAggiornamenti::terminata, [this] { ++fine; });
        QObject::connect(&v, &VerificaAggiornamenti::dateLette, [this](const DateServite &d) { date << d; });
    }
    bool qualcosa() const { return assente + fine + date.size() > 0; }
};

// True as soon as any outcome was recorded, false when ms milliseconds pass without one.
bool attendi(const Ascolto &a, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!a.qualcosa() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return a.qualcosa();
}

TEST(Aggiornamento, CheckReadsTheDatesFromTheAnswerAddress)
{
    ServizioDiProva servizio;
    ASSERT_TRUE(servizio.server.isListening());
    servizio.redirect["/test/velsor_test_connessione.asp"] = "/test/ok.html";
    // Two redirects make the path: the test page sent on proves the connection, then the dates
    // page leads to an address whose query carries the dates.
    servizio.redirect["/date/velsor_datediaggiornamento.asp"] =
        "/date/datediaggiornamento.html?indici=01-06-2009&programma=15-05-2009";
    VerificaAggiornamenti v(indirizzi(servizio.host()));
    Ascolto a(v);
    v.Avvia();
    ASSERT_TRUE(attendi(a));
    ASSERT_EQ(a.date.size(), 1);
    const DateServite d = a.date.first();
    EXPECT_EQ(d.strIndici, "01-06-2009");
    EXPECT_EQ(d.strProgramma, "15-05-2009");
    EXPECT_EQ(v.strEventoChiamante(), "itmInternetAggGlobale_Click");

    StatoDiProva p;
    // The stored index date equals the served one, so the indices are not due; the test stores no
    // programme date, and the programme is.
    p.g.Impostazioni()->setValue("Aggiornamento/Indici", "01-06-2009");
    const Esito e = ConfrontaDate(p.g, d);
    EXPECT_FALSE(e.bIndiciDaAggiornare);
    EXPECT_TRUE(e.bEseguibileDaAggiornare);
}

// With an empty redirect table the server answers 200 "ok", and even that counts as no connection.
// The single request recorded shows that the dates page is not tried afterwards.
TEST(Aggiornamento, TestPageThatIsNotSentOnMeansNoConnection)
{
    ServizioDiProva servizio;
    VerificaAggiornamenti v(indirizzi(servizio.host()));
    Ascolto a(v);
    v.Avvia();
    ASSERT_TRUE(attendi(a));
    EXPECT_EQ(a.assente, 1);
    EXPECT_EQ(servizio.richieste, QStringList{"/test/velsor_test_connessione.asp"});
}

TEST(Aggiornamento, ServerThatDoesNotAnswerMeansNoConnection)
{
    quint16 porta;
    {
        // Listening only serves to obtain a free port number; the server is destroyed at the end
        // of the block, so nothing answers there.
        QTcpServer chiuso;
        chiuso.listen(QHostAddress::LocalHost);
        porta = chiuso.serverPort();
    }
    VerificaAggiornamenti v(indirizzi(QStringLiteral("http://127.0.0.1:%1").arg(porta)));
    // Kept below the 5000 ms of attendi, so that a timeout would still be reported before the wait
    // gives up.
    v.ImpostaTempoMassimo(2000);
    Ascolto a(v);
    v.Avvia();
    ASSERT_TRUE(attendi(a));
    EXPECT_EQ(a.assente, 1);
}

// Only the test page is redirected. The dates page answers 200 at its own address, which is not
// the answer address, so the check ends with terminata and no dates.
TEST(Aggiornamento, DatesPageElsewhereEndsWithoutAWord)
{
    ServizioDiProva servizio;
    servizio.redirect["/test/velsor_test_connessione.asp"] = "/test/ok.html";
    VerificaAggiornamenti v(indirizzi(servizio.host()));
    Ascolto a(v);
    v.Avvia();
    ASSERT_TRUE(attendi(a));
    EXPECT_EQ(a.fine, 1);
    EXPECT_TRUE(a.date.isEmpty());
}

TEST(Aggiornamento, PagesOfTheService)
{
    // The host ends with a slash here, and the pages must still have a single one before the
    // folder.
    IndirizziServizio i = indirizzi("https://agg.example.it/");
    EXPECT_EQ(i.PaginaTest().toString(), "https://agg.example.it/test/velsor_test_connessione.asp");
    EXPECT_EQ(i.IndirizzoRisposta(), "https://agg.example.it/date/datediaggiornamento.html");
    EXPECT_EQ(i.PaginaAggiornamento("usura").toString(), "https://agg.example.it/usura2006~globale/agg_usura.html");
    // The news page is built on the download site, not on the host used by the other pages.
    i.strSitoDownload = "https://dl.example.it";
    EXPECT_EQ(i.PaginaNovita("interessi").toString(),
              "https://dl.example.it/interessi2006~globale/interessi/novita_interessi.html");
    i.strEmailAssistenza = "sat@example.it";
    i.strEmailProdotto = "velsor@example.it";
    const QUrl m = i.MessaggioAssistenza("Velsor Vadez v1.2.2");
    EXPECT_EQ(m.scheme(), "mailto");
    EXPECT_EQ(m.path(), "sat@example.it");
    // The encoded form is asked for because the default text of a QUrl shows %20 as a blank.
    EXPECT_TRUE(m.toString(QUrl::FullyEncoded).contains("subject=Velsor%20Vadez%20v1.2.2"));
}

} // namespace
