/*
 * Runs qpdf on a file and flattens its JSON into outline entries and page links. The byte-array
 * overload goes through a temporary file to the path one, which indexes objects by reference and
 * pages by number before it reads the links, since a link may point to a later page. A failed run
 * returns early with both lists empty.
 */
#pragma once

// A PDF read back as a reader sees its navigation, through qpdf's JSON view: the outline's
// entries and the links of each page with the page they lead to.

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QTemporaryFile>

namespace testsupport {

struct VocePdf
{
    QString titolo;
    int pagina = 0; // from 1
    int livello = 0;
};

struct CollegamentoPdf
{
    int pagina = 0;       // where it stands, from 1
    QRectF area;          // in points, from the page's foot
    int destinazione = 0; // the page it leads to, from 1; 0 when it leads nowhere in the file
};

struct LetturaPdf
{
    QString errore; // empty when the file was read
    int pagine = 0;
    QList<VocePdf> voci;
    QList<CollegamentoPdf> collegamenti;
};

// A parent goes in before its kids, so livello and the order together still give the tree; an
// entry without kids ends the recursion.
inline void vociPdf(const QJsonArray &voci, int livello, QList<VocePdf> &out)
{
    for (const QJsonValue &v : voci) {
        const QJsonObject o = v.toObject();
        out << VocePdf{o.value("title").toString(), o.value("destpageposfrom1").toInt(), livello};
        vociPdf(o.value("kids").toArray(), livello + 1, out);
    }
}

inline LetturaPdf LeggiPdf(const QString &percorso)
{
    LetturaPdf l;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), percorso});
    if (!qpdf.waitForFinished(120000) || qpdf.exitCode() != 0) {
        l.errore = QString::fromUtf8(qpdf.readAllStandardError());
        return l;
    }
    const QJsonObject radice = QJsonDocument::fromJson(qpdf.readAllStandardOutput()).object();
    vociPdf(radice.value("outlines").toArray(), 0, l.voci);
    QJsonObject oggetti;
    for (const QJsonValue &q : radice.value("qpdf").toArray()) {
        const QJsonObject parte = q.toObject();
        // A key such as "obj:5 0 R" is stored as "5 0 R", the form in which other objects refer to
        // it.
        for (auto it = parte.constBegin(); it != parte.constEnd(); ++it)
            if (it.key().startsWith("obj:"))
                oggetti.insert(it.key().mid(4), it.value().toObject().value("value"));
    }
    QHash<QString, int> posizione;
    const QJsonArray pagine = radice.value("pages").toArray();
    for (const QJsonValue &p : pagine)
        posizione.insert(p.toObject().value("object").toString(), p.toObject().value("pageposfrom1").toInt());
    l.pagine = pagine.size();
    for (const QJsonValue &p : pagine) {
        const QString nome = p.toObject().value("object").toString();
        const QJsonValue annots = oggetti.value(nome).toObject().value("/Annots");
        // The array may stand in the page itself or behind a reference, which is looked up first.
        const QJsonArray elenco = annots.isString() ? oggetti.value(annots.toString()).toArray() : annots.toArray();
        for (const QJsonValue &a : elenco) {
            const QJsonObject annot = oggetti.value(a.toString()).toObject();
            if (annot.value("/Subtype").toString() != "/Link")
                continue;
            const QJsonArray r = annot.value("/Rect").toArray();
            CollegamentoPdf c;
            c.pagina = posizione.value(nome);
            // The corners may come in either order: [300 700 100 720] becomes x 100, y 700, 200
            // wide, 20 high.
            c.area = QRectF(QPointF(r[0].toDouble(), r[1].toDouble()), QPointF(r[2].toDouble(), r[3].toDouble()))
                         .normalized();
            // Without a /Dest array that starts with a known page, the lookup falls back to 0.
            c.destinazione = posizione.value(annot.value("/Dest").toArray().at(0).toString());
            l.collegamenti << c;
        }
    }
    return l;
}

inline LetturaPdf LeggiPdf(const QByteArray &pdf)
{
    QTemporaryFile f;
    // The flush matters: qpdf is another process and sees only what has left this one's buffer.
    if (!f.open() || f.write(pdf) != pdf.size() || !f.flush())
        return {QStringLiteral("cannot write the PDF to read"), 0, {}, {}};
    return LeggiPdf(f.fileName());
}

} // namespace testsupport
