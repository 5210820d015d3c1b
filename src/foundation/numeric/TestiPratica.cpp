/*
 * Composes the Italian texts about a case from records its caller has filled.
 * TestoRiepilogoPratica writes the number, the parties and the cause, then walks the panels in
 * order; the two Didascalia functions each choose a currency caption.
 */
#include "foundation/numeric/TestiPratica.h"

#include "foundation/numeric/Formati.h"

#include <QStringList>

namespace num {
namespace {

QString parti(const QString &creditore, const QString &debitore)
{
    // With this case settled first, each test below means that the other party is known.
    if (creditore.isEmpty() && debitore.isEmpty())
        return QStringLiteral("--");
    if (debitore.isEmpty())
        return creditore + QStringLiteral(" (creditore)");
    if (creditore.isEmpty())
        return debitore + QStringLiteral(" (debitore)");
    return creditore + QStringLiteral(" contro ") + debitore;
}

} // namespace

QString TestoRiepilogoPratica(const RiepilogoPratica &p)
{
    QStringList lines;
    QString numero = QStringLiteral("Numero: ") + QString::number(p.Numero) + u'/' + QString::number(p.Anno);
    // Progressive 1 is left unsaid: "12/2009", but "12/2009-2" for 2.
    if (p.ProgressivoPratica != 1)
        numero += u'-' + QString::number(p.ProgressivoPratica);
    lines << numero;
    lines << QStringLiteral("Pratica: ") + parti(p.Creditore, p.Debitore);
    lines << QStringLiteral("Causale: ") + (p.Causale.isEmpty() ? QStringLiteral("--") : p.Causale);
    // Unanswered panels are skipped without being removed, so i stays the panel's own index for
    // the comparison with kPannelloIndici.
    for (int i = 0; i < p.pannelli.size(); ++i) {
        const PannelloRiepilogo &pan = p.pannelli.at(i);
        if (!pan.risposto)
            continue;
        // The ending "..." is the only sign of a cut answer, so valoreCompleto must be filled
        // whenever valore ends that way.
        QString line = pan.didascalia + u' '
            + (pan.valore.endsWith(QStringLiteral("...")) ? pan.valoreCompleto : pan.valore);
        if (i == kPannelloIndici) {
            const IndiceRiepilogo &u = p.ultimoIndice;
            // Both branches open a bracket that is closed after strSeguito. The parentheses around
            // the choice are needed: without them the tail and the closing bracket would join only
            // the second branch.
            line += (u.dblValore > 0 ? QStringLiteral(" (ultimo indice disponibile: ") + u.strMese + u' '
                                           + QString::number(u.intAnnoIndice) + QStringLiteral(" = ")
                                           + toGeneralText(u.dblValore)
                                     : QStringLiteral(" (nessun indice disponibile"))
                + u.strSeguito + u')';
        }
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString DidascaliaValutaPratica(bool valutaLireSelezionata)
{
    return valutaLireSelezionata ? QStringLiteral("Valuta orig. in Lire") : QStringLiteral("Valuta orig. in Euro");
}

QString DidascaliaValutaMovimento(const QString &codiceValuta, double dblImporto)
{
    // Comes before the code is looked at, so a zero amount has no caption even with code "L".
    if (dblImporto == 0.0)
        return QString();
    return codiceValuta == u"L" ? QStringLiteral("Valuta orig. in Lire") : QStringLiteral("Valuta orig. in Euro");
}

} // namespace num
