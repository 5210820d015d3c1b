/*
 * Reads typed text as a number under a limit and words the Italian messages for what does not fit.
 * The Limite builders pack kind, decimals and maximum into a LimiteNumero; VerificaNumero takes it
 * with the text and checks form, whole part, decimals and exact value in that order. The first
 * failure ends the reading, and its text from the Testo functions is wrapped by rifiuto.
 * Comparisons run on integers, and the double of the result is made only at the end.
 */
#include "foundation/numeric/LimitiNumero.h"

#include "foundation/numeric/Formati.h"

#include <cmath>

namespace num {
namespace {

using Genere = LimiteNumero::Genere;

QString soggetto(Genere g)
{
    switch (g) {
    case Genere::Importo: return QStringLiteral("L'importo indicato");
    case Genere::Tasso: return QStringLiteral("Il tasso indicato");
    case Genere::Indice: return QStringLiteral("L'indice indicato");
    case Genere::Numero: return QStringLiteral("Il numero indicato");
    case Genere::Anno: return QStringLiteral("L'anno indicato");
    }
    return {};
}

// The decimal tail of a pattern: 2 gives ".00", while 0 or less gives nothing, so no lone point is
// left behind.
QString zeri(int n) { return n > 0 ? u'.' + QString(n, u'0') : QString(); }

QString testoMassimo(const LimiteNumero &l)
{
    // A whole maximum is named without decimals ("100%", not "100,0000%").
    const int decimali = l.massimo == std::floor(l.massimo) ? 0 : l.decimali;
    // A case's number and year are written without groups, as the case list shows them.
    const bool raggruppa = l.genere == Genere::Importo || l.genere == Genere::Indice;
    const QString schema = (raggruppa ? QStringLiteral("#,##0") : QStringLiteral("0")) + zeri(decimali);
    return formatNumber(l.massimo, schema) + (l.genere == Genere::Tasso ? QStringLiteral("%") : QString());
}

EsitoNumero rifiuto(const QString &motivo)
{
    EsitoNumero e;
    e.stato = EsitoNumero::Stato::Rifiutato;
    e.messaggio = motivo;
    return e;
}

} // namespace

// The braces fill LimiteNumero by position (genere, decimali, massimo, annuo), so these four
// builders must follow the order of its fields.
LimiteNumero LimiteImporto(int decimali, double massimo) { return {Genere::Importo, decimali, massimo, false}; }
LimiteNumero LimiteTasso(int decimali, double massimo, bool annuo) { return {Genere::Tasso, decimali, massimo, annuo}; }
LimiteNumero LimiteIndice(int decimali, double massimo) { return {Genere::Indice, decimali, massimo, false}; }
LimiteNumero LimiteIntero(double massimo, Genere genere) { return {genere, 0, massimo, false}; }

// Every positive number of decimals gets the same ,99 maximum: a box with 4 decimals still stops
// at 999999999999,9900.
double MassimoImporto(int decimali) { return decimali > 0 ? 999999999999.99 : 999999999999.0; }

QString TestoNumeroNonValido(const LimiteNumero &l) { return soggetto(l.genere) + QStringLiteral(" non è valido"); }

QString TestoOltreMassimo(const LimiteNumero &l)
{
    return soggetto(l.genere) + QStringLiteral(" supera il massimo consentito (") + testoMassimo(l) + u')';
}

QString TestoTroppiDecimali(const LimiteNumero &l)
{
    return soggetto(l.genere) + QStringLiteral(" ha più decimali di quelli consentiti (")
           + (l.decimali > 0 ? QString::number(l.decimali) : QStringLiteral("nessuno")) + u')';
}

QString TestoConfermaTasso(double valore, int decimali)
{
    // Up to two decimals are fixed and further ones optional: 4 gives the pattern "#,##0.00##", 1
    // gives "#,##0.0".
    return QStringLiteral("Il tasso indicato (") + formatNumber(valore, QStringLiteral("#,##0") + zeri(qMin(decimali, 2)) + QString(qMax(0, decimali - 2), u'#'))
           + QStringLiteral("%) supera il 100% annuo.\nConfermare il tasso?");
}

QString CaratteriNumero(const LimiteNumero &l)
{
    if (l.genere == Genere::Numero || l.genere == Genere::Anno)
        return QStringLiteral("[0-9]*");
    // A rate lets the comma through even with no decimals, so a typed "5,5" reaches VerificaNumero
    // and is refused with its reason.
    return l.decimali > 0 || l.genere == Genere::Tasso ? QStringLiteral("[0-9.,]*") : QStringLiteral("[0-9.]*");
}

EsitoNumero VerificaNumero(const QString &testo, const LimiteNumero &l)
{
    QString t = testo.trimmed();
    EsitoNumero e;
    // Still in its default state, the result says Vuoto with value 0, which accettabile() accepts.
    if (t.isEmpty())
        return e;
    // A rate's point is its decimal comma; an amount's groups the thousands.
    if (l.genere == Genere::Tasso)
        t.replace(u'.', u',');
    const qsizetype virgola = t.indexOf(u',');
    // A rate typed "1.000,5" has become "1,000,5" by now, so its second comma refuses it here.
    if (virgola >= 0 && t.indexOf(u',', virgola + 1) >= 0)
        return rifiuto(TestoNumeroNonValido(l));
    QString intero = virgola >= 0 ? t.left(virgola) : t;
    QString decimali = virgola >= 0 ? t.mid(virgola + 1) : QString();
    for (const QChar c : intero)
        if (!c.isDigit() && c != u'.')
            return rifiuto(TestoNumeroNonValido(l));
    for (const QChar c : decimali)
        if (!c.isDigit())
            return rifiuto(TestoNumeroNonValido(l));
    // Points go without any check on groups of three: an amount typed "1.5" reads as 15.
    intero.remove(u'.');
    // A text of only "," or "." passes the loops above but holds no figure.
    if (intero.isEmpty() && decimali.isEmpty())
        return rifiuto(TestoNumeroNonValido(l));
    // Zeros that add no figure are no digits too many.
    while (intero.size() > 1 && intero.startsWith(u'0'))
        intero.remove(0, 1);
    while (decimali.endsWith(u'0'))
        decimali.chop(1);
    // The whole value against the limit, in units of the box's last decimal (exact, no double).
    const qint64 scala = qint64(std::llround(std::pow(10.0, l.decimali)));
    // Rounding removes the binary error of the product: 999.9999 with 4 decimals gives scala 10000
    // and massimo 9999999.
    const qint64 massimo = std::llround(l.massimo * double(scala));
    // Fifteen figures fit a qint64, so the conversion below cannot overflow.
    if (intero.size() > 15)
        return rifiuto(TestoOltreMassimo(l));
    const qint64 interi = intero.isEmpty() ? 0 : intero.toLongLong();
    // Tested before the multiplication, this keeps interi * scala within massimo. It also puts the
    // maximum ahead of the decimals: "1000,12345" against 999,9999 is reported as too large.
    if (interi > massimo / scala)
        return rifiuto(TestoOltreMassimo(l));
    if (decimali.size() > l.decimali)
        return rifiuto(TestoTroppiDecimali(l));
    // Padding turns the decimals into units of the last place: "12,5" with 2 decimals is 12 * 100
    // + 50 = 1250.
    const qint64 unita = interi * scala + (decimali.isEmpty() ? 0 : decimali.leftJustified(l.decimali, u'0').toLongLong());
    if (unita > massimo)
        return rifiuto(TestoOltreMassimo(l));
    e.valore = double(unita) / double(scala);
    // Exactly 100 passes; above it the value is returned together with the question, and
    // accettabile() stays false.
    if (l.annuo && e.valore > 100) {
        e.stato = EsitoNumero::Stato::DaConfermare;
        e.messaggio = TestoConfermaTasso(e.valore, l.decimali);
        return e;
    }
    e.stato = EsitoNumero::Stato::Valido;
    return e;
}

} // namespace num
