/*
 * Turns a manual's HTML into a paged A4 PDF whose contents list, internal links and outline lead
 * to the right pages. ManualeInPdf lays the text out again and again until the page numbers
 * printed in it agree with the layout, and in each round ImpaginaManuale moves page breaks one at
 * a time. The place of each anchor is then noted, the pages are painted, and AggiornamentoPdf
 * appends the links and the outline to the finished bytes. The functions that measure lines need a
 * complete layout, so disponi must run after any change of format and before they are used.
 * Failures are reported as std::runtime_error.
 */
#include "foundation/report/ManualePdf.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <cmath>
#include <stdexcept>

namespace report {

namespace {

// A paragraph shorter than this share of a page is never split; a part's last page holds at
// least this share of a page, unless the whole part fits on one.
constexpr qreal kParagrafoIndivisibile = 0.5;
constexpr qreal kCodaMinima = 0.2;

// Pages count from 0: with a height of 1000, y 2500 is on page 2. A bottom edge at exactly 1000
// would already count as page 1, which is why callers subtract 1 from a bottom before asking.
int paginaDi(qreal y, qreal altezza)
{
    return static_cast<int>(std::floor(y / altezza));
}

// The layout runs lazily: what follows reads lines, so all of it is laid out first.
void disponi(const QTextDocument &doc)
{
    // Asking for the last block's rectangle makes the layout run to the end of the document.
    doc.documentLayout()->blockBoundingRect(doc.lastBlock());
}

// yRiga and fondoBlocco index the block's lines without checking, so a block has to pass this test
// first.
bool conRighe(const QTextBlock &b)
{
    return b.isValid() && b.isVisible() && b.layout() && b.layout()->lineCount() > 0;
}

// Where line i of the block lies in the document.
qreal yRiga(const QTextDocument &doc, const QTextBlock &b, int i)
{
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    const QTextLayout *l = b.layout();
    // The block's rectangle is in document coordinates, while a line's y is relative to its
    // layout. With the block at 1200, the layout's top at 0 and the line at 50, the answer is
    // 1250.
    return r.top() - l->boundingRect().top() + l->lineAt(i).y();
}

// Measured from the last line, so the space after the paragraph does not count as part of it.
qreal fondoBlocco(const QTextDocument &doc, const QTextBlock &b)
{
    const QTextLine ultima = b.layout()->lineAt(b.layout()->lineCount() - 1);
    return yRiga(doc, b, b.layout()->lineCount() - 1) + ultima.height();
}

// frameAt answers the innermost frame, so a block inside a table cell gives the table and not the
// root frame.
bool nelTesto(const QTextDocument &doc, const QTextBlock &b)
{
    return doc.frameAt(b.position()) == doc.rootFrame();
}

// Passes over blocks without lines and blocks in tables. For a block that follows a table this is
// the paragraph before the table; with none before, the answer is an invalid block.
QTextBlock precedenteNelTesto(const QTextDocument &doc, QTextBlock b)
{
    for (b = b.previous(); b.isValid(); b = b.previous())
        if (conRighe(b) && nelTesto(doc, b))
            return b;
    return {};
}

bool rottaPrima(const QTextBlock &b)
{
    return b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

// The block where an anchor stands and its place in it.
struct Ancora
{
    QTextBlock blocco;
    int posizione = 0;
};

// When a name occurs twice its first place counts. The hash has no order of its own, so ordine
// receives the names as they come in the document. The blocks hold only while the content stays,
// so they must be collected again after setHtml.
QHash<QString, Ancora> ancoreDelDocumento(const QTextDocument &doc, QStringList *ordine = nullptr)
{
    QHash<QString, Ancora> trovate;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            for (const QString &nome : f.charFormat().anchorNames())
                if (!trovate.contains(nome)) {
                    // Kept relative to the block, because lineForTextPosition expects positions
                    // that way.
                    trovate.insert(nome, {b, f.position() - b.position()});
                    if (ordine)
                        *ordine << nome;
                }
        }
    return trovate;
}

qreal yAncora(const QTextDocument &doc, const Ancora &a)
{
    disponi(doc);
    // An anchor alone in an empty block stands where the next text does.
    QTextBlock b = a.blocco;
    if (!conRighe(b)) {
        while (b.isValid() && !conRighe(b))
            b = b.next();
        return b.isValid() ? yRiga(doc, b, 0) : doc.documentLayout()->documentSize().height();
    }
    const QTextLine riga = b.layout()->lineForTextPosition(a.posizione);
    return yRiga(doc, b, riga.isValid() ? riga.lineNumber() : 0);
}

// A break before the block, or before the headings just above it that would stay behind alone.
// False when nothing can move: the block already opens a page, or has its break.
bool rompiPrima(QTextDocument &doc, QTextBlock b, qreal altezza, QSet<int> &messe)
{
    // Climbs through consecutive headings: with a chapter title and a section title right above
    // the paragraph, the break ends up before the chapter title. It stops at a block that already
    // has its break, since going higher would part it from that.
    for (QTextBlock p = precedenteNelTesto(doc, b); p.isValid() && p.blockFormat().headingLevel() > 0 &&
                                                    !rottaPrima(b);
         p = precedenteNelTesto(doc, b))
        b = p;
    if (rottaPrima(b))
        return false;
    const QTextBlock p = precedenteNelTesto(doc, b);
    // If the text above ends on an earlier page than the one where this block starts, the block
    // already opens its page and a break would gain nothing.
    if (!p.isValid() || paginaDi(fondoBlocco(doc, p) - 1, altezza) < paginaDi(yRiga(doc, b, 0), altezza))
        return false;
    QTextBlockFormat f = b.blockFormat();
    f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    // The new format makes the positions measured so far out of date. That is why callers return
    // as soon as this function answers true, and measure again in the next round.
    QTextCursor(b).setBlockFormat(f);
    // Only formats change while breaks are moved, never the number of blocks, so a block number
    // stays good as a key.
    messe.insert(b.blockNumber());
    return true;
}

// Takes back a break moved before: the text it pushed down may go back up.
void togliRottura(const QTextBlock &b, QSet<int> &messe)
{
    QTextBlockFormat f = b.blockFormat();
    f.setPageBreakPolicy(f.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(b).setBlockFormat(f);
    messe.remove(b.blockNumber());
}

// A table shorter than half a page is never split: it goes to the next page whole, with the
// headings just above it, so that no page holds only its last rows.
bool correggiTabelle(QTextDocument &doc, qreal altezza, QSet<int> &messe)
{
    struct Estensione
    {
        QTextBlock primo;
        qreal cima = 0;
        qreal fondo = 0;
    };
    // Kept in order of position, so tables are dealt with from the top of the document down.
    QMap<int, Estensione> tabelle; // by the table's first position
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        auto *t = qobject_cast<QTextTable *>(doc.frameAt(b.position()));
        // Only tables standing directly in the text count; one nested in another moves with its
        // outer table.
        if (!t || t->parentFrame() != doc.rootFrame() || !conRighe(b))
            continue;
        auto it = tabelle.find(t->firstPosition());
        if (it == tabelle.end())
            it = tabelle.insert(t->firstPosition(), {b, yRiga(doc, b, 0), fondoBlocco(doc, b)});
        // Cells of one row can end at different heights, so the foot is the lowest one met and not
        // that of the last block.
        it->fondo = std::max(it->fondo, fondoBlocco(doc, b));
    }
    for (const Estensione &e : std::as_const(tabelle)) {
        // With a page of 1000, a table from 900 to 1200 is 300 high, crosses the edge and is
        // moved. One from 900 to 1500 is 600 high and stays split.
        if (paginaDi(e.cima, altezza) == paginaDi(e.fondo - 1, altezza) || e.fondo - e.cima >= altezza * kParagrafoIndivisibile)
            continue;
        const QTextBlock prima = precedenteNelTesto(doc, e.primo);
        // Below a heading the break goes before the heading, and the table follows it. When that
        // cannot be done the table is left alone, since a break of its own would part the two.
        if (prima.isValid() && prima.blockFormat().headingLevel() > 0) {
            if (rompiPrima(doc, prima, altezza, messe))
                return true;
            continue;
        }
        auto *t = qobject_cast<QTextTable *>(doc.frameAt(e.primo.position()));
        QTextTableFormat f = t->format();
        // A table that has its break and still does not fit the rule is passed over, or the same
        // move would be made in every round.
        if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        // The break belongs to the table's format, not to a block in a cell. It is not entered in
        // messe, so correggiCode does not take it back.
        f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        t->setFormat(f);
        return true;
    }
    return false;
}

// One move of a break for a split paragraph or a heading left at the foot of a page.
bool correggiRighe(QTextDocument &doc, qreal altezza, QSet<int> &messe)
{
    disponi(doc);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!conRighe(b) || !nelTesto(doc, b))
            continue;
        const int n = b.layout()->lineCount();
        const int prima = paginaDi(yRiga(doc, b, 0), altezza);
        const int ultima = paginaDi(yRiga(doc, b, n - 1), altezza);
        // With a page of 1000, a paragraph from 800 to 1200 is 400 high and moves whole to the
        // next page; one of 600 stays split. When rompiPrima can move nothing, the search goes on.
        if (ultima > prima && fondoBlocco(doc, b) - yRiga(doc, b, 0) < altezza * kParagrafoIndivisibile &&
            rompiPrima(doc, b, altezza, messe))
            return true;
        if (b.blockFormat().headingLevel() > 0) {
            // The next lines may be in a table cell as well: a heading must not be left behind by
            // a table either.
            QTextBlock s = b.next();
            while (s.isValid() && !conRighe(s))
                s = s.next();
            if (s.isValid() && paginaDi(yRiga(doc, s, 0), altezza) > ultima && rompiPrima(doc, b, altezza, messe))
                return true;
        }
    }
    // Reached only when nothing was moved above, so the layout completed by disponi still holds
    // for the tables.
    return correggiTabelle(doc, altezza, messe);
}

// One move of a break for a part whose last page holds only a few of its lines.
bool correggiCode(QTextDocument &doc, qreal altezza, const QStringList &ancore, QSet<int> &messe)
{
    disponi(doc);
    const QHash<QString, Ancora> trovate = ancoreDelDocumento(doc);
    QList<int> inizi;
    for (const QString &a : ancore)
        if (trovate.contains(a))
            inizi << trovate.value(a).blocco.blockNumber();
    std::sort(inizi.begin(), inizi.end());
    // Several anchors can stand in one block; without this the same start would count twice and
    // give an empty part.
    inizi.erase(std::unique(inizi.begin(), inizi.end()), inizi.end());
    for (int k = 0; k < inizi.size(); ++k) {
        const QTextBlock inizio = doc.findBlockByNumber(inizi[k]);
        // A part runs up to the block before the next anchor's, and the last part up to the end of
        // the document.
        const int fine = k + 1 < inizi.size() ? inizi[k + 1] : doc.blockCount();
        QTextBlock ultimo;
        for (int n = fine - 1; n > inizi[k] && !ultimo.isValid(); --n)
            if (conRighe(doc.findBlockByNumber(n)))
                ultimo = doc.findBlockByNumber(n);
        if (!ultimo.isValid() || !conRighe(inizio))
            continue;
        const int paginaFinale = paginaDi(fondoBlocco(doc, ultimo) - 1, altezza);
        // A part that starts and ends on the same page is left as it is, however short.
        if (paginaFinale == paginaDi(yRiga(doc, inizio, 0), altezza))
            continue;
        // What the last page must hold is the topic's text: its list of related topics does not
        // count, so that a page never holds only a last paragraph and the links.
        QTextBlock ultimoTesto = ultimo;
        for (QTextBlock b = ultimo; b.isValid() && b.blockNumber() > inizi[k]; b = b.previous())
            if (b.blockFormat().headingLevel() > 0 && b.text().trimmed() == QStringLiteral("Argomenti collegati")) {
                ultimoTesto = precedenteNelTesto(doc, b);
                break;
            }
        // If nothing of the part is left above that heading, the links themselves count as its
        // text.
        if (!ultimoTesto.isValid() || ultimoTesto.blockNumber() <= inizi[k])
            ultimoTesto = ultimo;
        const qreal fondo = fondoBlocco(doc, ultimoTesto);
        const qreal cimaPagina = paginaFinale * altezza;
        // With a page of 1000 and the last page starting at 3000, text ending at 3100 fills only
        // 100 of the 200 required, so a cut is sought. The difference is negative when only the
        // links reached the last page, and that leads to a cut too.
        if (fondo - cimaPagina >= altezza * kCodaMinima)
            continue;
        // Back from the foot of the part to the block that gives its last page enough of it.
        QTextBlock taglio;
        for (QTextBlock b = ultimoTesto; b.isValid() && b.blockNumber() > inizi[k]; b = b.previous()) {
            if (!conRighe(b) || !nelTesto(doc, b))
                continue;
            taglio = b;
            // The cut also leaves a share of a page above it, or a page would hold a mere line.
            const qreal y = yRiga(doc, b, 0);
            // Continuing the example with text ending at 3100, a block at 2850 will do: it brings
            // 250 to the last page, lies before 3000 and leaves 850 of its page filled. If no
            // block meets all three conditions, taglio stays at the highest one visited, which is
            // never the part's first block.
            if (fondo - y >= altezza * kCodaMinima && y < cimaPagina &&
                y - paginaDi(y, altezza) * altezza >= altezza * kCodaMinima)
                break;
        }
        if (taglio.isValid() && rompiPrima(doc, taglio, altezza, messe)) {
            // The breaks moved further down in the part now stand on the page the cut opens.
            const QList<int> dopo(messe.cbegin(), messe.cend());
            for (int n : dopo)
                if (n > taglio.blockNumber() && n < fine)
                    togliRottura(doc.findBlockByNumber(n), messe);
            return true;
        }
    }
    return false;
}

QByteArray testoPdf(const QString &s)
{
    QByteArray hex = "<FEFF";
    // Adding 0x10000 gives five hex digits, and dropping the first keeps the leading zeros: "A" is
    // 0x41, becomes 10041 and is written as 0041. A character beyond 16 bits goes out as its two
    // surrogates.
    for (const QChar c : s)
        hex += QByteArray::number(c.unicode() + 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

QByteArray numero(qreal v)
{
    // The 'f' format never gives an exponent, which PDF numbers do not allow.
    return QByteArray::number(v, 'f', 2);
}

// Where an anchor leads: the page (from 0) and the top of its line, in points from the foot.
struct Destinazione
{
    int pagina = 0;
    qreal cima = 0;
};

// The PDF as Qt writes it, with its links to anchors made to lead to their page and the outline
// added, as an update appended to the file.
class AggiornamentoPdf
{
public:
    explicit AggiornamentoPdf(const QByteArray &pdf) : m_pdf(pdf)
    {
        // The last startxref and the last trailer are the ones in force, since updates are
        // appended at the end of a PDF.
        const qsizetype sx = m_pdf.lastIndexOf("startxref");
        if (sx < 0)
            throw std::runtime_error("PDF without cross-reference");
        // The 9 skips the word "startxref"; the number on the line after it is the byte offset
        // where leggiXref begins.
        m_xrefPrecedente = m_pdf.mid(sx + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong();
        const QByteArray trailer = m_pdf.mid(m_pdf.lastIndexOf("trailer"));
        static const QRegularExpression reSize(QStringLiteral("/Size (\\d+)"));
        static const QRegularExpression reRoot(QStringLiteral("/Root (\\d+) 0 R"));
        static const QRegularExpression reInfo(QStringLiteral("/Info (\\d+) 0 R"));
        const QString t = QString::fromLatin1(trailer);
        // /Size is one more than the highest object number in use, and so the first number free
        // for nuovo. A pattern that does not match gives 0, which is refused below for the size
        // and the root but accepted for /Info, as that entry is optional.
        m_prossimo = reSize.match(t).captured(1).toInt();
        m_radice = reRoot.match(t).captured(1).toInt();
        m_info = reInfo.match(t).captured(1).toInt();
        if (m_prossimo <= 0 || m_radice <= 0)
            throw std::runtime_error("PDF trailer not understood");
        leggiXref();
    }

    // Body of object n, up to "endobj"; empty for a stream.
    QByteArray corpo(int n) const
    {
        const qsizetype o = m_posizioni.value(n, -1);
        if (o < 0)
            return {};
        // Only the first 8192 bytes are searched. A body that does not end within them is answered
        // empty, as is an unknown number.
        const QByteArray testa = m_pdf.mid(o, 8192);
        const qsizetype fine = testa.indexOf("endobj");
        const qsizetype flusso = testa.indexOf("stream");
        if (fine < 0 || (flusso >= 0 && flusso < fine))
            return {};
        const qsizetype inizio = testa.indexOf("obj") + 3;
        return testa.mid(inizio, fine - inizio);
    }

    QList<int> oggetti() const { return m_posizioni.keys(); }
    int radice() const { return m_radice; }
    // Reserves a number without writing anything, so that objects can refer to each other before
    // their bodies exist.
    int nuovo() { return m_prossimo++; }
    // Given a number that is already in the file, the new body takes the place of the old one for
    // a reader, because the appended table is consulted first.
    void scrivi(int n, const QByteArray &corpo) { m_nuovi.insert(n, corpo); }

    QByteArray risultato() const
    {
        // The original bytes stay as they are at the front, so the offsets in their
        // cross-reference table remain right.
        QByteArray out = m_pdf;
        if (!out.endsWith('\n'))
            out += '\n';
        QMap<int, qsizetype> posizioni;
        for (auto it = m_nuovi.cbegin(); it != m_nuovi.cend(); ++it) {
            posizioni.insert(it.key(), out.size());
            out += QByteArray::number(it.key()) + " 0 obj\n" + it.value().trimmed() + "\nendobj\n";
        }
        const qsizetype xref = out.size();
        out += "xref\n";
        const QList<int> numeri = posizioni.keys();
        for (int i = 0; i < numeri.size();) {
            int j = i;
            // Consecutive numbers share one section: objects 5, 6 and 9 give the headers "5 2" and
            // "9 1".
            while (j + 1 < numeri.size() && numeri[j + 1] == numeri[j] + 1)
                ++j;
            out += QByteArray::number(numeri[i]) + ' ' + QByteArray::number(j - i + 1) + '\n';
            // Each entry must be exactly 20 bytes, the space before the line end included, because
            // readers compute an entry's place from its number.
            for (int k = i; k <= j; ++k)
                out += QByteArray::number(posizioni.value(numeri[k])).rightJustified(10, '0') + " 00000 n \n";
            i = j + 1;
        }
        out += "trailer\n<<\n/Size " + QByteArray::number(m_prossimo) + "\n/Root " + QByteArray::number(m_radice) +
               " 0 R\n";
        if (m_info > 0)
            out += "/Info " + QByteArray::number(m_info) + " 0 R\n";
        // /Prev leads to the earlier table, where a reader finds the objects this update does not
        // rewrite.
        out += "/Prev " + QByteArray::number(m_xrefPrecedente) + "\n>>\nstartxref\n" + QByteArray::number(xref) +
               "\n%%EOF\n";
        return out;
    }

private:
    void leggiXref()
    {
        QList<QByteArray> righe = m_pdf.mid(m_xrefPrecedente).split('\n');
        // Only the plain text form of the table is understood; a file that keeps its
        // cross-reference in a stream is refused here.
        if (righe.isEmpty() || righe.front().trimmed() != "xref")
            throw std::runtime_error("PDF cross-reference not understood");
        int i = 1;
        while (i < righe.size()) {
            const QList<QByteArray> testa = righe[i].trimmed().split(' ');
            // A section header is two numbers, so the single word "trailer" ends the loop.
            if (testa.size() != 2)
                break;
            const int primo = testa[0].toInt();
            const int quanti = testa[1].toInt();
            for (int k = 0; k < quanti && i + 1 + k < righe.size(); ++k) {
                const QList<QByteArray> voce = righe[i + 1 + k].trimmed().split(' ');
                // Free entries are marked "f" and have no object to point to, so they are left
                // out.
                if (voce.size() == 3 && voce[2] == "n")
                    m_posizioni.insert(primo + k, voce[0].toLongLong());
            }
            // Steps over the header and its entries: after "0 12" the next header is 13 lines
            // further down.
            i += quanti + 1;
        }
    }

    QByteArray m_pdf;
    qsizetype m_xrefPrecedente = 0;
    int m_prossimo = 0;
    int m_radice = 0;
    int m_info = 0;
    // From object number to the byte offset where the object starts in m_pdf.
    QMap<int, qsizetype> m_posizioni;
    // The map keeps the numbers sorted, which lets risultato group consecutive ones.
    QMap<int, QByteArray> m_nuovi;
};

QByteArray destinazione(const QList<int> &pagine, const Destinazione &d)
{
    // pagine holds the object numbers of the pages in reading order, so the page index picks its
    // object. The final 0 leaves the reader's zoom unchanged.
    return "[" + QByteArray::number(pagine.value(d.pagina)) + " 0 R /XYZ 0 " + numero(d.cima) + " 0]";
}

// Writes the outline entries of one level under genitore; answers the entries it shows.
int scriviVoci(AggiornamentoPdf &pdf, const QList<VoceSommario> &voci, int genitore, const QList<int> &pagine,
               const QHash<QString, Destinazione> &destinazioni, int *primo, int *ultimo)
{
    // All numbers of the level are reserved first, because each entry names the one after it,
    // whose body is not yet written.
    QList<int> numeri;
    for (qsizetype i = 0; i < voci.size(); ++i)
        numeri << pdf.nuovo();
    int mostrate = 0;
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const VoceSommario &v = voci[i];
        if (!destinazioni.contains(v.ancora))
            throw std::runtime_error("outline entry without its anchor: " + v.ancora.toStdString());
        QByteArray d = "<<\n/Title " + testoPdf(v.titolo) + "\n/Parent " + QByteArray::number(genitore) + " 0 R\n/Dest " +
                       destinazione(pagine, destinazioni.value(v.ancora)) + '\n';
        if (i > 0)
            d += "/Prev " + QByteArray::number(numeri[i - 1]) + " 0 R\n";
        if (i + 1 < voci.size())
            d += "/Next " + QByteArray::number(numeri[i + 1]) + " 0 R\n";
        if (!v.figli.isEmpty()) {
            int f = 0, l = 0;
            // The children are written with this entry's number as their parent, and their first
            // and last numbers come back for /First and /Last.
            const int sotto = scriviVoci(pdf, v.figli, numeri[i], pagine, destinazioni, &f, &l);
            d += "/First " + QByteArray::number(f) + " 0 R\n/Last " + QByteArray::number(l) + " 0 R\n/Count " +
                 QByteArray::number(sotto) + '\n';
            // An entry with three childless children adds 4 to its level: the three and itself. A
            // positive /Count shows the entry open.
            mostrate += sotto;
        }
        pdf.scrivi(numeri[i], d + ">>");
        ++mostrate;
    }
    *primo = numeri.value(0);
    *ultimo = numeri.value(numeri.size() - 1);
    return mostrate;
}

QByteArray conCollegamentiESommario(const QByteArray &originale, const QList<VoceSommario> &sommario,
                                    const QHash<QString, Destinazione> &destinazioni)
{
    AggiornamentoPdf pdf(originale);
    static const QRegularExpression reFigli(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression reRect(QStringLiteral("/Rect \\[([^\\]]*)\\]"));
    static const QRegularExpression reUri(QStringLiteral("/URI \\(#([^)]*)\\)"));
    QList<int> pagine;
    QList<int> collegamenti;
    for (int n : pdf.oggetti()) {
        const QByteArray c = pdf.corpo(n);
        if (c.contains("/Type /Pages")) {
            // The order of the pages is taken from /Kids, not from the object numbers. Each kid is
            // taken as a page, so this relies on a page tree of one level.
            const qsizetype k = c.indexOf("/Kids");
            const QString figli = QString::fromLatin1(c.mid(k, c.indexOf(']', k) - k));
            for (auto it = reFigli.globalMatch(figli); it.hasNext();)
                pagine << it.next().captured(1).toInt();
        } else if (c.contains("/Subtype /Link") && c.contains("/URI (#")) {
            // Only links whose address begins with "#" are collected; those leading outside the
            // manual keep their action.
            collegamenti << n;
        }
    }
    if (pagine.isEmpty())
        throw std::runtime_error("PDF without pages");
    for (int n : std::as_const(collegamenti)) {
        const QString c = QString::fromLatin1(pdf.corpo(n));
        const QString ancora = reUri.match(c).captured(1);
        if (!destinazioni.contains(ancora))
            throw std::runtime_error("link to a topic the manual does not hold: " + ancora.toStdString());
        // Written under the same number, so the page's list of annotations still leads to it. The
        // rectangle is carried over, and a destination in the file replaces the address.
        pdf.scrivi(n, "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + reRect.match(c).captured(1).toLatin1() +
                          "]\n/Border [0 0 0]\n/Dest " + destinazione(pagine, destinazioni.value(ancora)) + "\n>>");
    }
    QByteArray catalogo = pdf.corpo(pdf.radice()).trimmed();
    if (!catalogo.endsWith(">>"))
        throw std::runtime_error("PDF catalogue not understood");
    // Takes off the closing brackets so that entries can be added; they are put back when the
    // catalogue is written.
    catalogo.chop(2);
    if (!sommario.isEmpty()) {
        // Reserved before the entries are written, since the top level names it as parent.
        const int radice = pdf.nuovo();
        int primo = 0, ultimo = 0;
        const int mostrate = scriviVoci(pdf, sommario, radice, pagine, destinazioni, &primo, &ultimo);
        pdf.scrivi(radice, "<<\n/Type /Outlines\n/First " + QByteArray::number(primo) + " 0 R\n/Last " +
                               QByteArray::number(ultimo) + " 0 R\n/Count " + QByteArray::number(mostrate) + "\n>>");
        catalogo += "/Outlines " + QByteArray::number(radice) + " 0 R\n/PageMode /UseOutlines\n";
    }
    pdf.scrivi(pdf.radice(), catalogo + ">>");
    return pdf.risultato();
}

} // namespace

// Each round makes at most one move and then measures afresh. Parts with a short end are looked at
// only when no paragraph, heading or table is left to move. The document's page height must
// already be altezza.
void ImpaginaManuale(QTextDocument &doc, qreal altezza, const QStringList &ancore)
{
    // Each move pushes a block down; a few hundred are far more than a manual needs.
    QSet<int> messe;
    for (int giro = 0; giro < 1000; ++giro)
        if (!correggiRighe(doc, altezza, messe) && !correggiCode(doc, altezza, ancore, messe))
            return;
    // correggiCode can take back breaks that correggiRighe set, so the two could go on undoing
    // each other; the limit on rounds turns that into an error.
    throw std::runtime_error("the manual's page breaks do not settle");
}

QHash<QString, int> PagineAncore(const QTextDocument &doc, qreal altezza, const QStringList &ancore)
{
    const QHash<QString, Ancora> trovate = ancoreDelDocumento(doc);
    QHash<QString, int> pagine;
    // Anchors the document does not hold are left out of the answer. Pages are numbered from 1
    // here, as they are printed, while paginaDi counts from 0.
    for (const QString &a : ancore)
        if (trovate.contains(a))
            pagine.insert(a, paginaDi(yAncora(doc, trovate.value(a)), altezza) + 1);
    return pagine;
}

QByteArray ManualeInPdf(const HtmlManuale &html, const QString &titolo, const QList<VoceSommario> &sommario)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QHash<QString, Destinazione> destinazioni;
    {
        // The inner block ends the painter, the document and the writer before the buffer is read.
        // The document uses the writer as its paint device, so it is declared after it and
        // destroyed before it.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(titolo);
        pdf.setCreator(QStringLiteral("Velsor"));
        // width and height below are in dots of this resolution: A4 less 20 mm on each side is
        // about 2008 by 3035.
        pdf.setResolution(300);
        const QPageLayout impaginazione(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                        QPageLayout::Millimeter);
        pdf.setPageLayout(impaginazione);
        const qreal larghezza = pdf.width();
        const qreal altezza = pdf.height();

        QTextDocument doc;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        doc.setDefaultFont(font);
        // Makes the layout measure fonts at the writer's resolution and not the screen's, so that
        // lines break as they will be painted.
        doc.documentLayout()->setPaintDevice(&pdf);
        doc.setPageSize(QSizeF(larghezza, altezza));

        // The contents list takes the pages the layout gives; laid out again with them, until
        // they stand.
        QHash<QString, int> pagine;
        QStringList ancore;
        for (int giro = 0;; ++giro) {
            if (giro == 5)
                throw std::runtime_error("the contents' page numbers do not settle");
            // Replaces the whole content, so each round starts without the breaks of the one
            // before. The first round gets an empty map, as no page is known yet.
            doc.setHtml(html(pagine));
            ancore.clear();
            ancoreDelDocumento(doc, &ancore);
            ImpaginaManuale(doc, altezza, ancore);
            const QHash<QString, int> trovate = PagineAncore(doc, altezza, ancore);
            // Equal maps mean that the HTML just laid out already shows the right numbers. With
            // any anchor present this takes at least two rounds.
            if (trovate == pagine)
                break;
            pagine = trovate;
        }
        const QHash<QString, Ancora> trovate = ancoreDelDocumento(doc);
        const qreal punti = 72.0 / pdf.resolution();
        const QRectF intera = impaginazione.fullRectPoints();
        const QRectF stampabile = impaginazione.paintRectPoints();
        for (auto it = trovate.cbegin(); it != trovate.cend(); ++it) {
            const qreal y = yAncora(doc, it.value());
            const int p = paginaDi(y, altezza);
            destinazioni.insert(it.key(),
                                {p, intera.height() - stampabile.top() - (y - p * altezza) * punti});
        }

        QPainter painter(&pdf);
        if (!painter.isActive())
            throw std::runtime_error("cannot write the PDF");
        QFont numeroPagina = font;
        numeroPagina.setPointSizeF(9);
        const int totale = doc.pageCount();
        for (int i = 0; i < totale; ++i) {
            if (i > 0)
                pdf.newPage();
            painter.save();
            painter.setClipRect(QRectF(0, 0, larghezza, altezza));
            // The document is one long strip: it is shifted up by i pages, so that page i falls
            // under the clip set just before in page coordinates.
            painter.translate(0, -i * altezza);
            QAbstractTextDocumentLayout::PaintContext ctx;
            // This clip is in document coordinates, unlike the painter's, and lets the layout pass
            // over blocks outside the page.
            ctx.clip = QRectF(0, i * altezza, larghezza, altezza);
            ctx.palette.setColor(QPalette::Text, Qt::black);
            doc.documentLayout()->draw(&painter, ctx);
            painter.restore();
            // The number in the lower margin, half-way down it.
            painter.setFont(numeroPagina);
            painter.setPen(Qt::black);
            // The margin in dots, about 236 for 20 mm. The number goes into its middle third, from
            // about 79 to 157 below the text area.
            const qreal margine = (intera.height() - stampabile.bottom()) / punti;
            painter.drawText(QRectF(0, altezza + margine / 3, larghezza, margine / 3), Qt::AlignHCenter | Qt::AlignVCenter,
                             QString::number(i + 1));
        }
        painter.end();
    }
    return conCollegamentiESommario(buffer.data(), sommario, destinazioni);
}

} // namespace report
