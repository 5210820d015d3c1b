/*
 * Turns what was typed into a date field into either a "dd-mm-yyyy" text or the empty mask,
 * completes short years and maps date keys to an outcome the window carries out. The shape is
 * checked before the calendar: formaData isolates the year digits, then the ledger functions judge
 * whether the day exists. No state is kept between calls.
 */
#include "schedules/CampiData.h"

#include "ledger/Calendario.h"

namespace schedules {
namespace {

bool soloCifre(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "dd-mm-" (or with "/") followed by digits: the shape a masked field can hold.
bool formaData(const QString &t, QString &anno)
{
    // Seven characters guarantee that both separator positions exist and that at least one year
    // character follows.
    if (t.size() < 7)
        return false;
    const QChar s1 = t.at(2), s2 = t.at(5);
    if (!((s1 == u'-' && s2 == u'-') || (s1 == u'/' && s2 == u'/')))
        return false;
    if (!soloCifre(t.mid(0, 2)) || !soloCifre(t.mid(3, 2)))
        return false;
    anno = t.mid(6);
    return soloCifre(anno);
}

} // namespace

QString NormalizzaData(const QString &testo)
{
    if (testo == kMascheraDataVuota)
        return kMascheraDataVuota;
    QString t = testo.trimmed();
    QString anno;
    if (!formaData(t, anno))
        return kMascheraDataVuota;
    // Position 6 is where the year begins, so 01/02/57 becomes 01/02/1957 before the calendar
    // check.
    if (anno.size() == 2)
        t.insert(6, anno.toInt() >= 57 ? QStringLiteral("19") : QStringLiteral("20"));
    else if (anno.size() != 4)
        return kMascheraDataVuota;
    if (!ledger::DataValida(t))
        return kMascheraDataVuota;
    return ledger::TestoData(ledger::LeggiData(t));
}

QString CompletaAnno(const QString &testo, int annoCorrente)
{
    const int n = int(testo.size());
    if (n < 1 || n > 3 || !soloCifre(testo))
        return testo;
    int potenza = 1;
    for (int i = 0; i < n; ++i)
        potenza *= 10;
    // The division drops as many digits as were typed: in 2009, 57 gives 20 and 57, so 2057, which
    // is later and falls back by 100 to 1957.
    int anno = (QString::number(annoCorrente / potenza) + testo).toInt();
    if (anno > annoCorrente)
        anno -= potenza;
    return QString::number(anno);
}

EsitoTastiData GestisciTastiData(const QString &testoCampo, TastoData tasto, int shift, const QDate &oggi)
{
    using A = EsitoTastiData::Azione;
    if (shift == kControllo && tasto == TastoData::D)
        return {A::ScriviTesto, ledger::TestoData(oggi)};
    if (shift == kControllo && tasto == TastoData::F2)
        return {A::ApriCalendario, {}};
    // The two shortcuts above come first because they must work on an empty field; everything
    // below needs a date to start from.
    const QDate d = ledger::LeggiData(testoCampo);
    if (!d.isValid())
        return {};
    QDate nuova;
    if (tasto == TastoData::PiuTastierino || tasto == TastoData::MenoTastierino) {
        const int verso = tasto == TastoData::PiuTastierino ? 1 : -1;
        if (shift == kControllo)
            nuova = d.addMonths(verso);
        else if (shift == kAlt)
            nuova = d.addDays(7 * verso);
        else
            nuova = d.addDays(verso);
    } else if (shift == kAlt && tasto == TastoData::Home) {
        nuova = QDate(d.year(), d.month(), 1);
    } else if (shift == kAlt && tasto == TastoData::End) {
        nuova = QDate(d.year(), d.month(), ledger::GiorniDelMese(d));
    } else {
        return {};
    }
    return {A::ScriviTesto, ledger::TestoData(nuova)};
}

} // namespace schedules
