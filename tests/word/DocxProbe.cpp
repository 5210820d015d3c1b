/*
 * Unpacks a saved .docx into memory and answers questions about its text and structure for the
 * tests. The constructor reads every zip entry into two parallel lists and parses the main part
 * once; other parts are looked up by name and parsed on each request. Body, bookmark and break
 * queries dereference that parsed main part, so they need valid() to be true. Text from
 * paragraphs, cells, headers, footers and bookmarks is built by one run-level helper, so tabs and
 * breaks read the same everywhere.
 */
#include "DocxProbe.h"

#include <QFile>

#include <zip.h>

#include <cstring>
#include <functional>

namespace {

bool is(pugi::xml_node n, const char *name) { return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0; }

QString textOfRunChild(pugi::xml_node c)
{
    // Breaks become control characters so that a test can compare plain strings: a page break
    // reads as \f, a w:br of any other type or none as \v. Other run children, such as w:rPr, add
    // nothing.
    if (is(c, "w:t"))
        return QString::fromUtf8(c.text().get());
    if (is(c, "w:tab"))
        return QStringLiteral("\t");
    if (is(c, "w:br"))
        return std::strcmp(c.attribute("w:type").value(), "page") == 0 ? QStringLiteral("\f") : QStringLiteral("\v");
    return {};
}

std::unique_ptr<pugi::xml_document> parse(const QByteArray &data)
{
    auto doc = std::make_unique<pugi::xml_document>();
    // parse_ws_pcdata_single keeps whitespace that is the sole content of an element, so a w:t
    // holding one space still counts as text, while indentation between elements is dropped.
    if (!doc->load_buffer(data.constData(), static_cast<size_t>(data.size()),
                          pugi::parse_default | pugi::parse_ws_pcdata_single))
        return {};
    return doc;
}

QString storyText(const QByteArray &data)
{
    auto doc = parse(data);
    // An absent part arrives here as an empty buffer, which does not parse, so it gives this
    // marker too and cannot be mistaken for a story without text.
    if (!doc)
        return QStringLiteral("<unreadable>");
    QStringList lines;
    for (pugi::xml_node p : doc->document_element().children("w:p"))
        lines << probeParagraphText(p);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString probeParagraphText(pugi::xml_node paragraph)
{
    QString s;
    std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node n) {
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (is(c, "w:r")) {
                for (pugi::xml_node k = c.first_child(); k; k = k.next_sibling())
                    s += textOfRunChild(k);
            } else if (c.type() == pugi::node_element && !is(c, "w:pPr")) {
                walk(c);
            }
        }
    };
    walk(paragraph);
    return s;
}

DocxProbe::DocxProbe(const QString &path)
{
    int err = 0;
    // ZIP_CHECKCONS makes the open fail on an archive with inconsistent headers, which leaves the
    // probe invalid.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z)
        return;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (f) {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
        // Name and data are appended together, so one index serves both lists; part() relies on
        // that.
        m_names << QString::fromUtf8(st.name);
        m_data << data;
    }
    // Closes the archive without writing anything back; the parts live on in m_data.
    zip_discard(z);
    m_main = parse(part(QStringLiteral("word/document.xml")));
    m_valid = m_main != nullptr;
}

QByteArray DocxProbe::part(const QString &name) const
{
    const qsizetype i = m_names.indexOf(name);
    return i < 0 ? QByteArray() : m_data.at(i);
}

QString DocxProbe::contentTypeOf(const QString &partName) const
{
    auto types = parse(part(QStringLiteral("[Content_Types].xml")));
    if (!types)
        return {};
    // Looks at Override entries only, so a part typed just by its extension gives an empty string.
    // PartName values begin with a slash, as in "/word/document.xml", unlike the names part()
    // takes.
    for (pugi::xml_node o : types->document_element().children("Override")) {
        if (QString::fromUtf8(o.attribute("PartName").value()) == partName)
            return QString::fromUtf8(o.attribute("ContentType").value());
    }
    return {};
}

QString DocxProbe::bookmarkText(const QString &name) const
{
    QString id;
    bool inside = false, done = false, found = false;
    QString s;
    // Walks in document order with shared state, so a bookmark may start in one paragraph and end
    // in another. The end element carries only an id, hence the id remembered from the start.
    // Setting done also stops the loops of the enclosing levels.
    std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node n) {
        for (pugi::xml_node c = n.first_child(); c && !done; c = c.next_sibling()) {
            if (is(c, "w:bookmarkStart") && QString::fromUtf8(c.attribute("w:name").value()) == name) {
                id = QString::fromUtf8(c.attribute("w:id").value());
                inside = found = true;
            } else if (is(c, "w:bookmarkEnd") && inside && QString::fromUtf8(c.attribute("w:id").value()) == id) {
                done = true;
            } else if (is(c, "w:p") && inside && !s.isEmpty()) {
                s += QLatin1Char('\n');
                walk(c);
            } else if (is(c, "w:r")) {
                if (inside) {
                    for (pugi::xml_node k = c.first_child(); k; k = k.next_sibling())
                        s += textOfRunChild(k);
                }
            } else {
                walk(c);
            }
        }
    };
    walk(m_main->document_element());
    return found ? s : QStringLiteral("<no bookmark>");
}

QList<QStringList> DocxProbe::table(int index) const
{
    QList<QStringList> rows;
    int i = 0;
    for (pugi::xml_node t : m_main->document_element().child("w:body").children("w:tbl")) {
        // Only direct children of the body are counted, so nested tables do not shift the index.
        // An index out of range matches nothing and gives an empty list.
        if (i++ != index)
            continue;
        for (pugi::xml_node tr : t.children("w:tr")) {
            QStringList cells;
            for (pugi::xml_node tc : tr.children("w:tc")) {
                QStringList lines;
                for (pugi::xml_node p : tc.children("w:p"))
                    lines << probeParagraphText(p);
                cells << lines.join(QLatin1Char('\n'));
            }
            rows << cells;
        }
    }
    return rows;
}

int DocxProbe::tableCount() const
{
    int n = 0;
    for ([[maybe_unused]] pugi::xml_node t : m_main->document_element().child("w:body").children("w:tbl"))
        ++n;
    return n;
}

QStringList DocxProbe::paragraphs() const
{
    QStringList out;
    for (pugi::xml_node p : m_main->document_element().child("w:body").children("w:p"))
        out << probeParagraphText(p);
    return out;
}

QString DocxProbe::headerText() const { return storyText(part(QStringLiteral("word/header1.xml"))); }
QString DocxProbe::footerText() const { return storyText(part(QStringLiteral("word/footer1.xml"))); }

int DocxProbe::pageBreaks() const
{
    // Searches the whole main part, table cells included, but counts only explicit w:br page
    // breaks.
    return static_cast<int>(m_main->select_nodes("//w:br[@w:type='page']").size());
}
