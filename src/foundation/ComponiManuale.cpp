#include "foundation/ComponiManuale.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace {

QString leggi(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + percorso.toStdString());
    return QString::fromUtf8(f.readAll());
}

QString corpo(const QString &pagina)
{
    static const QRegularExpression reCorpo(QStringLiteral("<body[^>]*>(.*)</body>"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    const auto m = reCorpo.match(pagina);
    return m.hasMatch() ? m.captured(1) : pagina;
}

// Links to other pages read as their text; the links back to the index go entirely.
QString senzaCollegamenti(QString testo)
{
    static const QRegularExpression reSommario(
        QStringLiteral("<p>\\s*<a href=\"index\\.html\">[^<]*</a>\\s*</p>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reLink(QStringLiteral("<a\\s[^>]*>(.*?)</a>"),
                                           QRegularExpression::DotMatchesEverythingOption |
                                               QRegularExpression::CaseInsensitiveOption);
    testo.remove(reSommario);
    testo.replace(reLink, QStringLiteral("\\1"));
    return testo;
}

} // namespace

ManualeComposto ComponiManuale(const QString &cartella, const QString &titolo)
{
    const QDir dir(cartella);
    const QString indice = leggi(dir.filePath(QStringLiteral("index.html")));

    ManualeComposto m;
    static const QRegularExpression reVoce(QStringLiteral("href=\"(\\d+\\.html)\""));
    for (auto it = reVoce.globalMatch(indice); it.hasNext();) {
        const QString nome = it.next().captured(1);
        if (!m.pagine.contains(nome) && dir.exists(nome))
            m.pagine << nome;
    }
    QStringList altre = dir.entryList({QStringLiteral("*.html")}, QDir::Files);
    altre.removeAll(QStringLiteral("index.html"));
    std::sort(altre.begin(), altre.end(), [](const QString &a, const QString &b) {
        return a.section(u'.', 0, 0).toInt() < b.section(u'.', 0, 0).toInt();
    });
    for (const QString &nome : altre)
        if (!m.pagine.contains(nome))
            m.pagine << nome;

    QString html = QStringLiteral("<!DOCTYPE html><html lang=\"it\"><head><meta charset=\"utf-8\"><title>") +
                   titolo.toHtmlEscaped() + QStringLiteral("</title></head><body><h1>") + titolo.toHtmlEscaped() +
                   QStringLiteral("</h1>");
    html += senzaCollegamenti(corpo(indice));
    for (const QString &nome : std::as_const(m.pagine))
        html += QStringLiteral("<div style=\"page-break-before: always\">") +
                senzaCollegamenti(corpo(leggi(dir.filePath(nome)))) + QStringLiteral("</div>");
    html += QStringLiteral("</body></html>");
    m.html = html;
    return m;
}
