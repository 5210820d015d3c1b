#include "foundation/word/TemplateWriter.h"

#include "foundation/word/OoxmlNames.h"
#include "foundation/word/Package.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUuid>

#include <pugixml.hpp>

#include <cmath>
#include <optional>
#include <sstream>

namespace word {
namespace {

using pugi::xml_node;

constexpr int kPageWidth = 11906;  // A4 in twips
constexpr int kPageHeight = 16838;
constexpr int kTextWidth = kPageWidth - 2 * 1134; // 2 cm margins

QByteArray serialise(const pugi::xml_document &doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n")
           + QByteArray::fromStdString(out.str());
}

xml_node wordRoot(pugi::xml_document &doc, const char *name)
{
    xml_node root = doc.append_child(name);
    root.append_attribute("xmlns:w") = ns::kMain;
    root.append_attribute("xmlns:r") = ns::kOfficeRelationships;
    return root;
}

const char *jcValue(Alignment a)
{
    switch (a) {
    case Alignment::Center: return "center";
    case Alignment::Right: return "right";
    case Alignment::Justify: return "both";
    case Alignment::Left: break;
    }
    return "left";
}

void addText(xml_node paragraph, const QString &text, bool bold, int halfPoints = 0)
{
    // Same text rules as typing: character 11 a line break, tab a tab.
    QString pending;
    const auto run = [&] {
        xml_node r = paragraph.append_child("w:r");
        if (bold || halfPoints > 0) {
            xml_node props = r.append_child("w:rPr");
            if (bold) {
                props.append_child("w:b");
                props.append_child("w:bCs");
            }
            if (halfPoints > 0) {
                props.append_child("w:sz").append_attribute("w:val") = halfPoints;
                props.append_child("w:szCs").append_attribute("w:val") = halfPoints;
            }
        }
        return r;
    };
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        xml_node t = run().append_child("w:t");
        t.append_attribute("xml:space") = "preserve";
        t.text().set(pending.toUtf8().constData());
        pending.clear();
    };
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\t')) {
            flush();
            run().append_child("w:tab");
        } else if (ch.unicode() == 11) {
            flush();
            run().append_child("w:br");
        } else if (ch.unicode() >= 0x20) {
            pending += ch;
        }
    }
    flush();
}

// A field the reader computes ("PAGE", "NUMPAGES"), shown as `shown` until it does.
void addField(xml_node paragraph, const char *instruction, const char *shown)
{
    xml_node field = paragraph.append_child("w:fldSimple");
    field.append_attribute("w:instr") = instruction;
    xml_node t = field.append_child("w:r").append_child("w:t");
    t.text().set(shown);
}

int halfPointsOf(double points) { return points > 0 ? static_cast<int>(std::lround(points * 2.0)) : 0; }

// The widths of a table's grid columns: as given, scaled to the text width when asked, the rest
// of the text width shared equally by the columns without one.
QList<int> resolveWidths(const TableSpec &def, qsizetype columns, int textWidth)
{
    QList<int> widths = def.columnWidthsTwips.mid(0, columns);
    if (def.fitWidths && !widths.isEmpty()) {
        double sum = 0;
        for (int w : widths)
            sum += w;
        const int target = widths.size() == columns ? textWidth : textWidth * static_cast<int>(widths.size()) / static_cast<int>(columns);
        int used = 0;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const int scaled = i + 1 == widths.size() ? target - used
                                                      : static_cast<int>(std::lround(widths[i] * target / sum));
            widths[i] = scaled;
            used += scaled;
        }
    }
    while (widths.size() < columns)
        widths.append(textWidth / static_cast<int>(columns));
    return widths;
}

class Writer
{
public:
    int nextBookmarkId = 0;
    int textWidth = kTextWidth;

    // `cellAlignment` and `heading` are the table's say over a cell's paragraph.
    void paragraph(xml_node parent, const ParagraphSpec &def, Alignment cellAlignment = Alignment::Left,
                   bool heading = false)
    {
        xml_node p = parent.append_child("w:p");
        Alignment alignment = def.alignment;
        if (heading)
            alignment = Alignment::Center;
        else if (alignment == Alignment::Left)
            alignment = cellAlignment;
        xml_node pPr;
        const auto props = [&] {
            if (!pPr)
                pPr = p.append_child("w:pPr");
            return pPr;
        };
        // In the schema's order: keepNext, keepLines, then jc.
        if (def.keepWithNext)
            props().append_child("w:keepNext");
        if (def.keepLines)
            props().append_child("w:keepLines");
        if (alignment != Alignment::Left)
            props().append_child("w:jc").append_attribute("w:val") = jcValue(alignment);
        const bool bold = def.bold || heading;
        const int halfPoints = halfPointsOf(def.sizePoints);
        for (const TextSpan &span : def.spans) {
            if (span.bookmark.isEmpty()) {
                addText(p, span.text, span.bold || bold, halfPoints);
                continue;
            }
            const int id = nextBookmarkId++;
            xml_node start = p.append_child("w:bookmarkStart");
            start.append_attribute("w:id") = id;
            start.append_attribute("w:name") = span.bookmark.toUtf8().constData();
            addText(p, span.text, span.bold || bold, halfPoints);
            p.append_child("w:bookmarkEnd").append_attribute("w:id") = id;
        }
    }

    void table(xml_node parent, const TableSpec &def)
    {
        const auto spanOf = [&](qsizetype r, qsizetype c) {
            const int s = def.spans.value(r).value(c);
            return s > 1 ? static_cast<qsizetype>(s) : qsizetype(1);
        };
        qsizetype columns = 1;
        for (qsizetype r = 0; r < def.rows.size(); ++r) {
            qsizetype used = 0;
            for (qsizetype c = 0; c < def.rows.at(r).size(); ++c)
                used += spanOf(r, c);
            columns = std::max(columns, used);
        }
        const QList<int> widths = resolveWidths(def, columns, textWidth);
        int totalWidth = 0;
        for (int w : widths)
            totalWidth += w;

        xml_node tbl = parent.append_child("w:tbl");
        xml_node props = tbl.append_child("w:tblPr");
        xml_node w = props.append_child("w:tblW");
        w.append_attribute("w:w") = totalWidth;
        w.append_attribute("w:type") = "dxa";
        if (def.borders) {
            xml_node borders = props.append_child("w:tblBorders");
            for (const char *side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
                xml_node b = borders.append_child(side);
                b.append_attribute("w:val") = "single";
                b.append_attribute("w:sz") = 4;
                b.append_attribute("w:space") = 0;
                b.append_attribute("w:color") = "auto";
            }
        }
        xml_node layout = props.append_child("w:tblLayout");
        layout.append_attribute("w:type") = "fixed";
        // Narrow cell margins (1 mm a side), as the printed reports' cells have: a date fits the
        // width the report gives it.
        xml_node cellMargins = props.append_child("w:tblCellMar");
        for (const char *side : {"w:left", "w:right"}) {
            xml_node m = cellMargins.append_child(side);
            m.append_attribute("w:w") = 57;
            m.append_attribute("w:type") = "dxa";
        }
        xml_node grid = tbl.append_child("w:tblGrid");
        for (qsizetype c = 0; c < columns; ++c)
            grid.append_child("w:gridCol").append_attribute("w:w") = widths[c];

        for (qsizetype r = 0; r < def.rows.size(); ++r) {
            const bool heading = r < def.headingRows;
            xml_node tr = tbl.append_child("w:tr");
            // A row is never split across two pages; headings come back on every page.
            xml_node trPr = tr.append_child("w:trPr");
            trPr.append_child("w:cantSplit");
            if (heading)
                trPr.append_child("w:tblHeader");
            const QList<ParagraphSpec> cells =
                def.rows.at(r).isEmpty() ? QList<ParagraphSpec>{ParagraphSpec{}} : def.rows.at(r);
            qsizetype column = 0;
            for (qsizetype c = 0; c < cells.size() && column < columns; ++c) {
                qsizetype span = c + 1 == cells.size() ? columns - column : std::min(spanOf(r, c), columns - column);
                int width = 0;
                for (qsizetype k = column; k < column + span; ++k)
                    width += widths[k];
                const Alignment alignment = def.columnAlignments.value(column, Alignment::Left);
                column += span;
                xml_node tc = tr.append_child("w:tc");
                xml_node tcPr = tc.append_child("w:tcPr");
                xml_node tcW = tcPr.append_child("w:tcW");
                tcW.append_attribute("w:w") = width;
                tcW.append_attribute("w:type") = "dxa";
                if (span > 1)
                    tcPr.append_child("w:gridSpan").append_attribute("w:val") = static_cast<int>(span);
                if (heading) {
                    xml_node shd = tcPr.append_child("w:shd");
                    shd.append_attribute("w:val") = "clear";
                    shd.append_attribute("w:color") = "auto";
                    shd.append_attribute("w:fill") = "E0E0E0";
                }
                ParagraphSpec cell = cells[c];
                if (def.keepTogether) {
                    // Word keeps a row with the next one when its paragraphs keep with the next.
                    cell.keepWithNext = cell.keepWithNext || r + 1 < def.rows.size() || def.keepWithNext;
                    cell.keepLines = true;
                }
                paragraph(tc, cell, alignment, heading);
            }
        }
    }

    void blocks(xml_node parent, const QList<BlockSpec> &list)
    {
        for (qsizetype i = 0; i < list.size(); ++i) {
            const BlockSpec &b = list.at(i);
            if (const auto *p = std::get_if<ParagraphSpec>(&b)) {
                paragraph(parent, *p);
            } else {
                table(parent, std::get<TableSpec>(b));
                // Two tables in a row would run together into one.
                if (i + 1 < list.size() && std::holds_alternative<TableSpec>(list.at(i + 1)))
                    parent.append_child("w:p");
            }
        }
        // A story (and a cell) ends with a paragraph; so does a body after a table.
        if (!parent.last_child() || std::string(parent.last_child().name()) != "w:p")
            parent.append_child("w:p");
    }
};

void addRelationship(xml_node rels, const QString &id, const char *type, const char *target)
{
    xml_node r = rels.append_child("Relationship");
    r.append_attribute("Id") = id.toUtf8().constData();
    r.append_attribute("Type") = type;
    r.append_attribute("Target") = target;
}

void addOverride(xml_node types, const char *part, const char *type)
{
    xml_node o = types.append_child("Override");
    o.append_attribute("PartName") = part;
    o.append_attribute("ContentType") = type;
}

// The page header: bold, also what a filler types into it.
QByteArray headerPart(const QString &text)
{
    pugi::xml_document doc;
    xml_node root = wordRoot(doc, "w:hdr");
    xml_node p = root.append_child("w:p");
    xml_node mark = p.append_child("w:pPr").append_child("w:rPr");
    mark.append_child("w:b");
    mark.append_child("w:bCs");
    addText(p, text, true);
    return serialise(doc);
}

// The footer: its text (and what a filler types at its start), then "Pagina p di n" against the
// right margin, as the printed reports end every page.
QByteArray footerPart(const TemplateSpec &def, int textWidth)
{
    pugi::xml_document doc;
    xml_node root = wordRoot(doc, "w:ftr");
    xml_node p = root.append_child("w:p");
    if (def.pageNumbers) {
        xml_node tab = p.append_child("w:pPr").append_child("w:tabs").append_child("w:tab");
        tab.append_attribute("w:val") = "right";
        tab.append_attribute("w:pos") = textWidth;
    }
    addText(p, def.footerText, false);
    if (def.pageNumbers) {
        addText(p, QStringLiteral("\tPagina "), false);
        addField(p, " PAGE ", "1");
        addText(p, QStringLiteral(" di "), false);
        addField(p, " NUMPAGES ", "1");
    }
    return serialise(doc);
}

QByteArray stylesPart(const TemplateSpec &def)
{
    pugi::xml_document doc;
    xml_node root = wordRoot(doc, "w:styles");
    xml_node rPr = root.append_child("w:docDefaults").append_child("w:rPrDefault").append_child("w:rPr");
    xml_node fonts = rPr.append_child("w:rFonts");
    const QByteArray family = def.fontFamily.toUtf8();
    for (const char *a : {"w:ascii", "w:hAnsi", "w:cs", "w:eastAsia"})
        fonts.append_attribute(a) = family.constData();
    const int halfPoints = static_cast<int>(std::lround(def.fontSizePoints * 2.0));
    rPr.append_child("w:sz").append_attribute("w:val") = halfPoints;
    rPr.append_child("w:szCs").append_attribute("w:val") = halfPoints;
    xml_node lang = rPr.append_child("w:lang");
    lang.append_attribute("w:val") = "it-IT";

    xml_node normal = root.append_child("w:style");
    normal.append_attribute("w:type") = "paragraph";
    normal.append_attribute("w:default") = 1;
    normal.append_attribute("w:styleId") = "Normal";
    normal.append_child("w:name").append_attribute("w:val") = "Normal";
    return serialise(doc);
}

} // namespace

ParagraphSpec ParagraphSpec::parse(const QString &markup)
{
    ParagraphSpec def;
    QString text;
    for (qsizetype i = 0; i < markup.size(); ++i) {
        const QChar ch = markup.at(i);
        if ((ch == QLatin1Char('{') || ch == QLatin1Char('}')) && i + 1 < markup.size() && markup.at(i + 1) == ch) {
            text += ch;
            ++i;
        } else if (ch == QLatin1Char('{')) {
            const qsizetype close = markup.indexOf(QLatin1Char('}'), i);
            if (close < 0) {
                text += markup.mid(i);
                break;
            }
            if (!text.isEmpty())
                def.spans.append({text, {}, false});
            text.clear();
            const QString inner = markup.mid(i + 1, close - i - 1);
            const qsizetype colon = inner.indexOf(QLatin1Char(':'));
            def.spans.append({colon < 0 ? QString() : inner.mid(colon + 1), colon < 0 ? inner : inner.left(colon), false});
            i = close;
        } else {
            text += ch;
        }
    }
    if (!text.isEmpty())
        def.spans.append({text, {}, false});
    return def;
}

TableSpec TableSpec::fromRows(const QList<QStringList> &markupRows)
{
    TableSpec table;
    for (const QStringList &row : markupRows) {
        QList<ParagraphSpec> cells;
        QList<int> spans;
        for (QString cell : row) {
            int span = 1;
            if (cell.startsWith(QLatin1Char('^'))) {
                qsizetype end = 1;
                while (end < cell.size() && cell.at(end).isDigit())
                    ++end;
                if (end > 1 && (end == cell.size() || cell.at(end) == QLatin1Char(' '))) {
                    span = cell.mid(1, end - 1).toInt();
                    cell = cell.mid(end).trimmed();
                }
            }
            bool bold = false;
            if (cell.startsWith(QLatin1Char('!'))) {
                bold = true;
                cell = cell.mid(1).trimmed();
            }
            cells.append(ParagraphSpec::parse(cell));
            cells.last().bold = bold;
            spans.append(span);
        }
        table.rows.append(cells);
        table.spans.append(spans);
    }
    return table;
}

namespace {

QString unescapeSource(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != QLatin1Char('\\') || i + 1 == text.size()) {
            out += ch;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('l'))
            out += QChar(11);
        else
            out += next; // "\|", "\\" and anything else: the character itself
    }
    return out;
}

// Splits "| a | b \| c |" into cells, honouring escaped bars.
QStringList splitRow(const QString &line)
{
    QStringList cells;
    QString current;
    QString body = line.trimmed().mid(1);
    if (body.endsWith(QLatin1Char('|')) && !body.endsWith(QLatin1String("\\|")))
        body.chop(1);
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar ch = body.at(i);
        if (ch == QLatin1Char('\\') && i + 1 < body.size()) {
            current += ch;
            current += body.at(++i);
        } else if (ch == QLatin1Char('|')) {
            cells << current.trimmed();
            current.clear();
        } else {
            current += ch;
        }
    }
    cells << current.trimmed();
    return cells;
}

} // namespace

TemplateSpec parseTemplateSource(const QString &source)
{
    TemplateSpec def;
    QList<BlockSpec> *target = &def.body;
    std::optional<TableSpec> table;
    QList<int> pendingWidths;
    bool pendingFit = false;
    QList<Alignment> pendingAlignments;
    int pendingHeading = 0;
    bool pendingBorders = true;
    // Blocks of a "keep: on" run keep with the next; the run's last block keeps only itself whole.
    bool keeping = false;
    qsizetype kept = 0;
    const auto append = [&](BlockSpec block) {
        if (keeping) {
            if (auto *p = std::get_if<ParagraphSpec>(&block))
                p->keepWithNext = p->keepLines = true;
            else
                std::get<TableSpec>(block).keepTogether = std::get<TableSpec>(block).keepWithNext = true;
            ++kept;
        }
        target->append(std::move(block));
    };
    const auto closeTable = [&] {
        if (table) {
            append(*table);
            table.reset();
        }
    };
    const auto endKeep = [&] {
        if (keeping && kept > 0 && !target->isEmpty()) {
            BlockSpec &last = target->last();
            if (auto *p = std::get_if<ParagraphSpec>(&last))
                p->keepWithNext = false;
            else
                std::get<TableSpec>(last).keepWithNext = false;
        }
        keeping = false;
        kept = 0;
    };
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        const auto bad = [&] {
            return Error(ErrorCode::InvalidPackage,
                         QStringLiteral("Riga %1 del sorgente del modello non valida: %2").arg(n + 1).arg(trimmed));
        };
        if (trimmed.startsWith(QLatin1Char('|'))) {
            if (!table) {
                table.emplace();
                table->columnWidthsTwips = pendingWidths;
                table->fitWidths = pendingFit;
                table->columnAlignments = pendingAlignments;
                table->headingRows = pendingHeading;
                table->borders = pendingBorders;
                pendingWidths.clear();
                pendingBorders = true;
                pendingFit = false;
                pendingAlignments.clear();
                pendingHeading = 0;
            }
            QStringList cells;
            for (const QString &cell : splitRow(trimmed))
                cells << unescapeSource(cell);
            const TableSpec row = TableSpec::fromRows({cells});
            table->rows << row.rows;
            table->spans << row.spans;
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
            closeTable();
            continue;
        }
        const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
        const QString key = colon < 0 ? trimmed : trimmed.left(colon).trimmed();
        QString value = colon < 0 ? QString() : line.mid(line.indexOf(QLatin1Char(':')) + 1);
        if (value.startsWith(QLatin1Char(' ')))
            value.remove(0, 1);
        if (key == QLatin1String("widths")) {
            QList<int> widths;
            bool fit = false;
            for (const QString &w : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (w == QLatin1String("fit") && widths.isEmpty() && !fit) {
                    fit = true;
                    continue;
                }
                // Millimetres are written with a decimal point, as in code; the locale never counts.
                const bool mm = w.endsWith(QLatin1String("mm"));
                bool ok = false;
                const double number = QLocale::c().toDouble(mm ? w.chopped(2) : w, &ok);
                if (!ok || number <= 0)
                    throw bad();
                // Proportions keep their figures (to a thousandth); lengths become twips.
                widths << static_cast<int>(std::lround(fit ? number * 1000.0 : mm ? number * 1440.0 / 25.4 : number));
            }
            if (widths.isEmpty())
                throw bad();
            if (table) {
                table->columnWidthsTwips = widths;
                table->fitWidths = fit;
            } else {
                pendingWidths = widths;
                pendingFit = fit;
            }
            continue;
        }
        if (key == QLatin1String("align")) {
            QList<Alignment> alignments;
            for (const QString &a : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (a == QLatin1String("l"))
                    alignments << Alignment::Left;
                else if (a == QLatin1String("c"))
                    alignments << Alignment::Center;
                else if (a == QLatin1String("r"))
                    alignments << Alignment::Right;
                else if (a == QLatin1String("j"))
                    alignments << Alignment::Justify;
                else
                    throw bad();
            }
            if (table)
                table->columnAlignments = alignments;
            else
                pendingAlignments = alignments;
            continue;
        }
        if (key == QLatin1String("borders")) {
            const QString v = value.trimmed();
            if (v != QLatin1String("none") && v != QLatin1String("all"))
                throw bad();
            if (table)
                table->borders = v == QLatin1String("all");
            else
                pendingBorders = v == QLatin1String("all");
            continue;
        }
        if (key == QLatin1String("heading")) {
            bool ok = false;
            const int n = value.trimmed().toInt(&ok);
            if (!ok || n < 0)
                throw bad();
            if (table)
                table->headingRows = n;
            else
                pendingHeading = n;
            continue;
        }
        closeTable();
        if (key == QLatin1String("keep")) {
            const QString v = value.trimmed();
            if (v == QLatin1String("on")) {
                endKeep();
                keeping = true;
            } else if (v == QLatin1String("off")) {
                endKeep();
            } else {
                throw bad();
            }
        } else if (key == QLatin1String("header")) {
            def.headerText = unescapeSource(value);
        } else if (key == QLatin1String("footer")) {
            def.footerText = unescapeSource(value);
        } else if (key == QLatin1String("font")) {
            const QStringList parts = value.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool ok = false;
            const double size = parts.isEmpty() ? 0 : parts.last().toDouble(&ok);
            if (parts.size() < 2 || !ok || size <= 0)
                throw bad();
            def.fontFamily = parts.mid(0, parts.size() - 1).join(QLatin1Char(' '));
            def.fontSizePoints = size;
        } else if (key == QLatin1String("page")) {
            if (value.trimmed() == QLatin1String("landscape"))
                def.landscape = true;
            else if (value.trimmed() == QLatin1String("portrait"))
                def.landscape = false;
            else
                throw bad();
        } else if (key == QLatin1String("margins")) {
            QList<int> mm;
            for (const QString &m : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                bool ok = false;
                const double v = m.endsWith(QLatin1String("mm")) ? QLocale::c().toDouble(m.chopped(2), &ok) : 0;
                if (!ok || v < 0)
                    throw bad();
                mm << static_cast<int>(std::lround(v * 1440.0 / 25.4));
            }
            if (mm.size() == 1)
                mm = {mm[0], mm[0], mm[0], mm[0]};
            if (mm.size() != 4)
                throw bad();
            def.marginLeft = mm[0];
            def.marginRight = mm[1];
            def.marginTop = mm[2];
            def.marginBottom = mm[3];
        } else if (key == QLatin1String("autotext")) {
            if (value.trimmed().isEmpty())
                throw bad();
            endKeep();
            def.autoText.append({value.trimmed(), {}});
            target = &def.autoText.last().blocks;
        } else if (key == QLatin1String("end") && colon < 0) {
            endKeep();
            target = &def.body;
        } else if (colon >= 0 && (key == QLatin1String("p") || key == QLatin1String("center") || key == QLatin1String("right")
                                  || key == QLatin1String("justify") || key == QLatin1String("bold")
                                  || key == QLatin1String("title"))) {
            ParagraphSpec p = ParagraphSpec::parse(unescapeSource(value));
            if (key == QLatin1String("title")) {
                p.alignment = Alignment::Center;
                p.bold = true;
                p.sizePoints = 12;
            } else if (key == QLatin1String("center"))
                p.alignment = Alignment::Center;
            else if (key == QLatin1String("right"))
                p.alignment = Alignment::Right;
            else if (key == QLatin1String("justify"))
                p.alignment = Alignment::Justify;
            else if (key == QLatin1String("bold"))
                p.bold = true;
            append(p);
        } else {
            throw bad();
        }
    }
    closeTable();
    endKeep();
    return def;
}

void writeTemplate(const TemplateSpec &def, const QString &path)
{
    Package package;
    const bool glossary = !def.autoText.isEmpty();

    pugi::xml_document types;
    xml_node typesRoot = types.append_child("Types");
    typesRoot.append_attribute("xmlns") = ns::kContentTypes;
    xml_node rels = typesRoot.append_child("Default");
    rels.append_attribute("Extension") = "rels";
    rels.append_attribute("ContentType") = ns::kTypeRelationships;
    xml_node xml = typesRoot.append_child("Default");
    xml.append_attribute("Extension") = "xml";
    xml.append_attribute("ContentType") = "application/xml";
    addOverride(typesRoot, "/word/document.xml", ns::kTypeTemplateMain);
    addOverride(typesRoot, "/word/styles.xml", ns::kTypeStyles);
    addOverride(typesRoot, "/word/header1.xml", ns::kTypeHeader);
    addOverride(typesRoot, "/word/footer1.xml", ns::kTypeFooter);
    if (glossary)
        addOverride(typesRoot, "/word/glossary/document.xml", ns::kTypeGlossary);
    package.setPart(QStringLiteral("[Content_Types].xml"), serialise(types));

    pugi::xml_document packageRels;
    xml_node packageRelsRoot = packageRels.append_child("Relationships");
    packageRelsRoot.append_attribute("xmlns") = ns::kRelationships;
    addRelationship(packageRelsRoot, QStringLiteral("rId1"), ns::kRelOfficeDocument, "word/document.xml");
    package.setPart(QStringLiteral("_rels/.rels"), serialise(packageRels));

    pugi::xml_document docRels;
    xml_node docRelsRoot = docRels.append_child("Relationships");
    docRelsRoot.append_attribute("xmlns") = ns::kRelationships;
    addRelationship(docRelsRoot, QStringLiteral("rId1"), ns::kRelStyles, "styles.xml");
    addRelationship(docRelsRoot, QStringLiteral("rId2"), ns::kRelHeader, "header1.xml");
    addRelationship(docRelsRoot, QStringLiteral("rId3"), ns::kRelFooter, "footer1.xml");
    if (glossary)
        addRelationship(docRelsRoot, QStringLiteral("rId4"), ns::kRelGlossary, "glossary/document.xml");
    package.setPart(QStringLiteral("word/_rels/document.xml.rels"), serialise(docRels));

    Writer writer;
    writer.textWidth = (def.landscape ? kPageHeight : kPageWidth) - def.marginLeft - def.marginRight;
    pugi::xml_document document;
    xml_node body = wordRoot(document, "w:document").append_child("w:body");
    writer.blocks(body, def.body);
    xml_node sect = body.append_child("w:sectPr");
    xml_node header = sect.append_child("w:headerReference");
    header.append_attribute("w:type") = "default";
    header.append_attribute("r:id") = "rId2";
    xml_node footer = sect.append_child("w:footerReference");
    footer.append_attribute("w:type") = "default";
    footer.append_attribute("r:id") = "rId3";
    xml_node size = sect.append_child("w:pgSz");
    size.append_attribute("w:w") = def.landscape ? kPageHeight : kPageWidth;
    size.append_attribute("w:h") = def.landscape ? kPageWidth : kPageHeight;
    if (def.landscape)
        size.append_attribute("w:orient") = "landscape";
    xml_node margins = sect.append_child("w:pgMar");
    margins.append_attribute("w:top") = def.marginTop;
    margins.append_attribute("w:right") = def.marginRight;
    margins.append_attribute("w:bottom") = def.marginBottom;
    margins.append_attribute("w:left") = def.marginLeft;
    margins.append_attribute("w:header") = 567;
    margins.append_attribute("w:footer") = 567;
    margins.append_attribute("w:gutter") = 0;
    package.setPart(QStringLiteral("word/document.xml"), serialise(document));

    package.setPart(QStringLiteral("word/styles.xml"), stylesPart(def));
    package.setPart(QStringLiteral("word/header1.xml"), headerPart(def.headerText));
    package.setPart(QStringLiteral("word/footer1.xml"), footerPart(def, writer.textWidth));

    if (glossary) {
        pugi::xml_document gloss;
        xml_node parts = wordRoot(gloss, "w:glossaryDocument").append_child("w:docParts");
        for (const AutoTextSpec &entry : def.autoText) {
            xml_node part = parts.append_child("w:docPart");
            xml_node props = part.append_child("w:docPartPr");
            props.append_child("w:name").append_attribute("w:val") = entry.name.toUtf8().constData();
            xml_node category = props.append_child("w:category");
            category.append_child("w:name").append_attribute("w:val") = "General";
            category.append_child("w:gallery").append_attribute("w:val") = "autoTxt";
            props.append_child("w:behaviors").append_child("w:behavior").append_attribute("w:val") = "content";
            // A stable id per name, so that the same source gives the same file.
            const QUuid guid = QUuid::createUuidV5(QUuid(), entry.name);
            props.append_child("w:guid").append_attribute("w:val") =
                guid.toString(QUuid::WithBraces).toUpper().toUtf8().constData();
            writer.blocks(part.append_child("w:docPartBody"), entry.blocks);
        }
        package.setPart(QStringLiteral("word/glossary/document.xml"), serialise(gloss));
    }

    package.write(path);
}

} // namespace word

namespace word {

QStringList buildTemplates(const QString &sourceFolder, const QString &targetFolder)
{
    QDir().mkpath(targetFolder);
    QStringList written;
    const QDir sources(sourceFolder);
    for (const QString &file : sources.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        const QString name = file.chopped(4);
        QFile in(sources.filePath(file));
        if (!in.open(QIODevice::ReadOnly))
            throw Error(ErrorCode::TemplateNotFound,
                        QStringLiteral("Il sorgente del modello \"%1\" non è leggibile.").arg(in.fileName()));
        try {
            writeTemplate(parseTemplateSource(QString::fromUtf8(in.readAll())), QDir(targetFolder).filePath(name));
        } catch (const Error &e) {
            throw Error(e.code(), QStringLiteral("%1 (%2)").arg(e.description(), file));
        }
        written << name;
    }
    return written;
}

} // namespace word
