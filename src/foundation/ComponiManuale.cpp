/*
 * Joins a folder of numbered help pages into one HTML document for print. ComponiManuale reads the
 * contents page, settles which pages the edition takes, and only then rewrites the texts, because
 * whether a link survives depends on the finished list of pages. Each text goes through
 * TestoPerEdizione first and perLaStampa last; the contents also pass through conNumeriDiPagina,
 * which leaves a marker beside each entry. ManualeComposto::html fills those markers and strings
 * the bodies together. The work is done with regular expressions on the text, so pages must keep
 * to the tag shapes the patterns spell out.
 */
#include "foundation/ComponiManuale.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// The dot must cross line breaks, since a body or a passage can span many lines; tags match in
// either letter case.
constexpr QRegularExpression::PatternOptions kOpzioni =
    QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption;

QString leggi(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + percorso.toStdString());
    return QString::fromUtf8(f.readAll());
}

QString corpo(const QString &pagina)
{
    // The greedy group runs to the last closing tag. A page without a body element is taken whole.
    static const QRegularExpression reCorpo(QStringLiteral("<body[^>]*>(.*)</body>"), kOpzioni);
    const auto m = reCorpo.match(pagina);
    return m.hasMatch() ? m.captured(1) : pagina;
}

QString titoloPagina(const QString &pagina)
{
    static const QRegularExpression reTitolo(QStringLiteral("<title>(.*?)</title>"), kOpzioni);
    // A page without a title gives an empty text, as a failed match captures nothing.
    return reTitolo.match(pagina).captured(1).simplified();
}

QString segnaPagina(const QString &pagina)
{
    // Stands where a page number will go, such as @@pagina:12.html@@, until html() is given the
    // numbers.
    return QStringLiteral("@@pagina:%1@@").arg(pagina);
}

// Links to pages taken lead to their anchor; others read as their text, and the links back to
// the contents go entirely (the contents are the first page).
QString perLaStampa(QString testo, const QStringList &prese)
{
    static const QRegularExpression reSommario(QStringLiteral("<p>\\s*<a href=\"index\\.html\">[^<]*</a>\\s*</p>"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reLink(QStringLiteral("<a\\s[^>]*?href=\"([^\"]*)\"[^>]*>(.*?)</a>"), kOpzioni);
    // Must run before the links are rewritten: index.html is not among the numbered pages taken,
    // so its link would become plain text and this paragraph would no longer be recognised.
    testo.remove(reSommario);
    QString out;
    qsizetype da = 0;
    for (auto it = reLink.globalMatch(testo); it.hasNext();) {
        const auto m = it.next();
        out += testo.mid(da, m.capturedStart() - da);
        const QString destinazione = m.captured(1);
        // The whole href is compared, so 12.html leads to its anchor while 12.html#nota, which is
        // not in the list, is reduced to its text.
        out += prese.contains(destinazione)
                   ? QStringLiteral("<a href=\"#%1\">%2</a>").arg(AncoraArgomento(destinazione), m.captured(2))
                   : m.captured(2);
        da = m.capturedEnd();
    }
    return out + testo.mid(da);
}

// The contents' lists of pages become a table with the page of each entry on the right.
QString conNumeriDiPagina(const QString &indice)
{
    // Matches only a list made up wholly of plain links to numbered pages; a single entry of
    // another kind leaves the list as it is.
    static const QRegularExpression reLista(
        QStringLiteral("<ul>\\s*((?:<li><a href=\"\\d+\\.html\">[^<]*</a></li>\\s*)+)</ul>"), kOpzioni);
    static const QRegularExpression reVoce(QStringLiteral("<li><a href=\"(\\d+\\.html)\">([^<]*)</a></li>"), kOpzioni);
    QString out;
    qsizetype da = 0;
    for (auto it = reLista.globalMatch(indice); it.hasNext();) {
        const auto m = it.next();
        out += indice.mid(da, m.capturedStart() - da);
        out += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
        for (auto v = reVoce.globalMatch(m.captured(1)); v.hasNext();) {
            const auto voce = v.next();
            out += QStringLiteral("<tr><td><a href=\"%1\">%2</a></td><td align=\"right\" width=\"10%\">%3</td></tr>")
                       .arg(voce.captured(1), voce.captured(2), segnaPagina(voce.captured(1)));
        }
        out += QStringLiteral("</table>");
        da = m.capturedEnd();
    }
    return out + indice.mid(da);
}

} // namespace

bool PaginaDellEdizione(const QString &testo, const QString &edizione)
{
    static const QRegularExpression reEdizione(
        QStringLiteral("<meta\\s+name=\"edizione\"\\s+content=\"([^\"]*)\""), kOpzioni);
    const auto m = reEdizione.match(testo);
    // An empty edizione asks for no filtering, so it accepts the pages of any edition.
    if (!m.hasMatch() || edizione.isEmpty())
        return true;
    static const QRegularExpression reSeparatori(QStringLiteral("[,\\s]+"));
    return m.captured(1).split(reSeparatori, Qt::SkipEmptyParts).contains(edizione, Qt::CaseInsensitive);
}

// Works in passes whose order matters: passages of other editions go first, with the links inside
// them, then list entries, then lists left empty, and last the links still in running text.
QString TestoPerEdizione(const QString &testo, const QString &edizione,
                         const std::function<bool(const QString &pagina)> &inEdizione)
{
    // The first closing mark ends a passage, so passages cannot nest, and the names of the
    // editions cannot contain a hyphen.
    static const QRegularExpression rePassaggio(QStringLiteral("<!--\\s*solo\\s+([^-]*?)\\s*-->(.*?)<!--\\s*fine solo\\s*-->"),
                                                kOpzioni);
    static const QRegularExpression reSeparatori(QStringLiteral("[,\\s]+"));
    QString out;
    qsizetype da = 0;
    for (auto it = rePassaggio.globalMatch(testo); it.hasNext();) {
        const auto m = it.next();
        out += testo.mid(da, m.capturedStart() - da);
        if (edizione.isEmpty() ||
            m.captured(1).split(reSeparatori, Qt::SkipEmptyParts).contains(edizione, Qt::CaseInsensitive))
            out += m.captured(2);
        da = m.capturedEnd();
    }
    out += testo.mid(da);

    // Tells a link to a help page outside the edition. The fragment is cut first, so 12.html#a is
    // judged as 12.html; targets with a slash or a colon, such as web addresses, never count as
    // outside.
    const auto fuori = [&](const QString &destinazione) {
        const QString pagina = destinazione.section(u'#', 0, 0);
        return pagina.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) && !pagina.contains(u'/') &&
               !pagina.contains(u':') && !inEdizione(pagina);
    };
    // A list entry that is nothing but a link to a page the edition has not.
    static const QRegularExpression reVoce(QStringLiteral("\\s*<li>\\s*<a\\s[^>]*?href=\"([^\"]*)\"[^>]*>[^<]*</a>\\s*</li>"),
                                           kOpzioni);
    QString senzaVoci;
    da = 0;
    for (auto it = reVoce.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        senzaVoci += out.mid(da, m.capturedStart() - da);
        if (!fuori(m.captured(1)))
            senzaVoci += m.captured(0);
        da = m.capturedEnd();
    }
    senzaVoci += out.mid(da);
    static const QRegularExpression reListaVuota(QStringLiteral("(<h3>[^<]*</h3>\\s*)?<ul>\\s*</ul>\\s*"), kOpzioni);
    senzaVoci.remove(reListaVuota);

    static const QRegularExpression reLink(QStringLiteral("<a\\s[^>]*?href=\"([^\"]*)\"[^>]*>(.*?)</a>"), kOpzioni);
    QString risultato;
    da = 0;
    for (auto it = reLink.globalMatch(senzaVoci); it.hasNext();) {
        const auto m = it.next();
        risultato += senzaVoci.mid(da, m.capturedStart() - da);
        risultato += fuori(m.captured(1)) ? m.captured(2) : m.captured(0);
        da = m.capturedEnd();
    }
    return risultato + senzaVoci.mid(da);
}

QString AncoraArgomento(const QString &pagina)
{
    return QStringLiteral("argomento-") + pagina.section(u'.', 0, 0);
}

QString ManualeComposto::html(const QHash<QString, int> &numeri) const
{
    QString h = QStringLiteral("<!DOCTYPE html><html lang=\"it\"><head><meta charset=\"utf-8\"><title>") +
                titolo.toHtmlEscaped() + QStringLiteral("</title></head><body><h1><a name=\"") +
                QString::fromLatin1(kAncoraSommario) + QStringLiteral("\"></a>") + titolo.toHtmlEscaped() +
                QStringLiteral("</h1>");
    // A copy is filled, so the markers stay in indice and html() can be called again with other
    // numbers.
    QString contenuti = indice;
    for (const QString &p : pagine) {
        const int n = numeri.value(AncoraArgomento(p), 0);
        contenuti.replace(segnaPagina(p), n > 0 ? QString::number(n) : QString());
    }
    static const QRegularExpression reSenzaPagina(QStringLiteral("@@pagina:[^@]*@@"));
    contenuti.remove(reSenzaPagina);
    h += contenuti;
    // corpi runs parallel to pagine: the same index must mean the same page in both.
    for (qsizetype i = 0; i < pagine.size(); ++i)
        h += QStringLiteral("<div style=\"page-break-before: always\"><a name=\"%1\"></a>").arg(AncoraArgomento(pagine[i])) +
             corpi.value(i) + QStringLiteral("</div>");
    return h + QStringLiteral("</body></html>");
}

ManualeComposto ComponiManuale(const QString &cartella, const QString &titolo, const QString &edizione,
                               const QString &indice)
{
    const QDir dir(cartella);
    const QString testoIndice = leggi(dir.filePath(indice));

    ManualeComposto m;
    m.titolo = titolo;
    // Keeps each text read, so the final pass and a second look at a refused page need no new
    // read.
    QHash<QString, QString> testi;
    // Takes a page once, at its first mention, which fixes its place. A name without a file is
    // passed over, but a file that exists and cannot be opened throws.
    auto prendi = [&](const QString &nome) {
        if (m.pagine.contains(nome) || !dir.exists(nome))
            return false;
        const QString testo = testi.contains(nome) ? testi.value(nome) : leggi(dir.filePath(nome));
        testi.insert(nome, testo);
        if (!PaginaDellEdizione(testo, edizione))
            return false;
        m.pagine << nome;
        m.titoli.insert(nome, titoloPagina(testo));
        return true;
    };

    // The groups of the contents: each heading and the pages listed under it.
    static const QRegularExpression reGruppo(QStringLiteral("<h3>(.*?)</h3>(.*?)(?=<h3>|$)"), kOpzioni);
    static const QRegularExpression reVoce(QStringLiteral("href=\"(\\d+\\.html)\""));
    const QString corpoIndice = corpo(testoIndice);
    // Links to numbered pages count here whether inside a group or not, so pagine holds the linked
    // pages before the groups are filtered against it.
    for (auto it = reVoce.globalMatch(corpoIndice); it.hasNext();)
        prendi(it.next().captured(1));
    // The lookahead ends a group at the next heading without consuming it, so that heading can
    // open the following match.
    for (auto g = reGruppo.globalMatch(corpoIndice); g.hasNext();) {
        const auto gruppo = g.next();
        SezioneManuale s{gruppo.captured(1).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified(), {}};
        for (auto it = reVoce.globalMatch(gruppo.captured(2)); it.hasNext();) {
            const QString nome = it.next().captured(1);
            if (m.pagine.contains(nome) && !s.pagine.contains(nome))
                s.pagine << nome;
        }
        if (!s.pagine.isEmpty())
            m.sezioni << s;
    }
    QStringList altre = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
    altre = altre.filter(QRegularExpression(QStringLiteral("^\\d+\\.html$")));
    // Compared as numbers, since text order would put 10.html before 2.html.
    std::sort(altre.begin(), altre.end(), [](const QString &a, const QString &b) {
        return a.section(u'.', 0, 0).toInt() < b.section(u'.', 0, 0).toInt();
    });
    for (const QString &nome : altre)
        prendi(nome);

    // index.html counts as present so that the paragraph leading back to it reaches perLaStampa
    // with its link intact and can be removed there.
    const auto inEdizione = [&m](const QString &p) { return p == QStringLiteral("index.html") || m.pagine.contains(p); };
    // The table must be made before perLaStampa runs, because its pattern looks for links like
    // 12.html, which perLaStampa turns into #argomento-12.
    m.indice = perLaStampa(conNumeriDiPagina(TestoPerEdizione(corpoIndice, edizione, inEdizione)), m.pagine);
    for (const QString &nome : std::as_const(m.pagine))
        m.corpi << perLaStampa(corpo(TestoPerEdizione(testi.value(nome), edizione, inEdizione)), m.pagine);
    return m;
}
