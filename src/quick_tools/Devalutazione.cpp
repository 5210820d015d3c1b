/*
 * Takes an amount at the end date back to its value at the start date by means of the ISTAT index
 * series, and words the outcome. VerificaCampoData checks one date field and says which series the
 * two dates allow; CalcolaDevalutazione checks the whole input again, chooses the series, makes
 * sure the indices exist and divides the amount by the revaluation coefficient. The text methods
 * and TestoMotivazione then format the stored result without recalculating it. An option's
 * position is also its series number in the ledger lookups, so the order of the options matters.
 */
#include "quick_tools/Devalutazione.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"
#include "ledger/Calendario.h"
#include "quick_tools/LireEuro.h"
#include "schedules/CampiData.h"

#include <cmath>

namespace quick_tools {

namespace {

// One index option: its caption, with the ampersand that marks the access key, and the first day
// its series can be used from.
struct VoceIndice
{
    const char *caption;
    QDate primaData; // null: always enabled
};

const std::array<VoceIndice, kNumeroOpzioniIndice> &vociIndice()
{
    // The entries must stay in the order of the series numbers, since the option chosen is passed
    // to the ledger functions as it stands.
    static const std::array<VoceIndice, kNumeroOpzioniIndice> v{{
        {"c.d. c&osto della vita (famiglie operai ed impiegati: FOI)", QDate()},
        {"Indici scala &mobile-sindacali (fino al 31/12/1997)", QDate()},
        {"Pre&zzi al consumo - (Intera Collettività Nazionale: NIC)", QDate(1977, 1, 1)},
        {"Prezzi alla produzione di prodotti industriali", QDate(1989, 1, 1)},
        {"Costo delle costruzioni residenziali", QDate(1967, 1, 1)},
        {"c.d. costo della vita (famiglie operai ed impiegati: FOI) Prov. Bolzano", QDate(1957, 1, 1)},
        {"Costo delle costruzioni residenziali Prov. Bolzano", QDate(1981, 1, 1)},
    }};
    return v;
}

bool vuota(const QString &testo)
{
    // A date field left blank still holds the dashes of its mask, so emptiness is judged by the
    // absence of digits and not by the length.
    for (QChar c : testo)
        if (c.isDigit())
            return false;
    return true;
}

QString data(const QDate &d) { return num::formatDate(d); }

QString periodo(const ledger::IndiceDisponibile &i)
{
    return u'(' + i.strMese + u' ' + QString::number(i.intAnnoIndice) + u')';
}

// Derived from the Lire figure when the text is asked for, and rounded half to even to the cent.
QString euroTwin(double lire)
{
    return num::formatNumber(num::roundHalfEven(num::lireToEuro(lire), 2), QStringLiteral("###,###,##0.00"));
}

Avviso attenzione(const char *testo) { return {Avviso::Tipo::Attenzione, QString::fromUtf8(testo)}; }

} // namespace

// at() makes an option number outside the table throw instead of reading past its end.
QString CaptionIndice(int i) { return QString::fromUtf8(vociIndice().at(static_cast<size_t>(i)).caption); }

// Without the ampersand, which is meant for the button caption and would show up in messages and
// reports.
QString NomeIndice(int i) { return CaptionIndice(i).remove(u'&'); }

QDate PrimaDataIndice(int i) { return vociIndice().at(static_cast<size_t>(i)).primaData; }

std::array<bool, kNumeroOpzioniIndice> OpzioniIndiceAbilitate(const QDate &inizio, const QDate &fine)
{
    std::array<bool, kNumeroOpzioniIndice> a{};
    for (int i = 0; i < kNumeroOpzioniIndice; ++i) {
        const QDate prima = PrimaDataIndice(i);
        // A series is offered only when both dates reach its first day. With a start of 31-12-1976
        // the option that begins on 01-01-1977 stays disabled even if the end date is later; one
        // with a null first date is on for any dates.
        a[static_cast<size_t>(i)] = !prima.isValid() || (inizio >= prima && fine >= prima);
    }
    return a;
}

EsitoCampoData VerificaCampoData(const QString &strTesto, bool bDataFine, const QString &strAltraData,
                                 const QDate &datDataLimite)
{
    EsitoCampoData e;
    // An empty field gets the clean mask and no notice, so the user can leave it; the calculation
    // is what insists on both dates.
    if (vuota(strTesto)) {
        e.strTesto = schedules::kMascheraDataVuota;
        return e;
    }
    e.strTesto = schedules::NormalizzaData(strTesto);
    // The date is read back from the normalised text, so the text shown and the date checked
    // cannot differ.
    const QDate d = ledger::LeggiData(e.strTesto);
    const Avviso avvisoDate{Avviso::Tipo::Informazione, ledger::TestoAvvisoDateRivalutazione(datDataLimite)};
    if (!d.isValid()) {
        // Said first, so that the dates that follow do not read as the reason.
        e.avvisi << Avviso{Avviso::Tipo::Attenzione,
                           schedules::kMessaggioDataNonValida + QStringLiteral(".\n\n") + avvisoDate.testo};
        e.bAccettato = false;
        return e;
    }
    // A date outside the range of the indices draws a notice but is not refused at this stage;
    // CalcolaDevalutazione does refuse it.
    if (d < ledger::datInizioIndici() || (datDataLimite.isValid() && d > datDataLimite))
        e.avvisi << avvisoDate;
    const QDate altra = ledger::LeggiData(schedules::NormalizzaData(strAltraData));
    // With no valid date in the other field there is nothing to compare, so neither the order
    // check nor the choice of enabled options takes place.
    if (!altra.isValid())
        return e;
    // Order is enforced on the end date only. A start date later than the end passes here, so the
    // user can change the start first and then the end; the calculation refuses the pair if it
    // stays reversed.
    if (bDataFine && d < altra) {
        e.avvisi << attenzione(kMessaggioOrdineDate);
        e.bAccettato = false;
        return e;
    }
    // The date being checked may be either end of the period, so the arguments are swapped to keep
    // the start first.
    e.abilitate = bDataFine ? OpzioniIndiceAbilitate(altra, d) : OpzioniIndiceAbilitate(d, altra);
    return e;
}

// ---- result texts --------------------------------------------------------------------------------

QString RisultatoDevalutazione::TestoDataInizio() const { return data(dati.datDataInizio); }
QString RisultatoDevalutazione::TestoDataFine() const { return data(dati.datDataFine); }
QString RisultatoDevalutazione::TestoIndice() const { return NomeIndice(dati.intIndice); }

QString RisultatoDevalutazione::TestoSomma(const QString &strSimboloEuro) const
{
    // Uses the Euro amount kept with the input, not one converted again from Lire, so it matches
    // what was entered.
    return TestoEuro(strSimboloEuro, dati.dblSommaEuro) + QStringLiteral(" (") + TestoLire(dati.dblSommaLire) + u')';
}

QString RisultatoDevalutazione::TestoIndiceInizio() const { return num::toGeneralText(indiceInizio.dblValore); }
QString RisultatoDevalutazione::TestoPeriodoInizio() const { return periodo(indiceInizio); }
QString RisultatoDevalutazione::TestoIndiceFine() const { return num::toGeneralText(indiceFine.dblValore); }
QString RisultatoDevalutazione::TestoPeriodoFine() const { return periodo(indiceFine); }
QString RisultatoDevalutazione::TestoCoeffCorrezione() const { return num::toGeneralText(dblCoeffCorrezione); }

QString RisultatoDevalutazione::TestoAvvisoIndice() const
{
    // Empty when the end index is up to date, so a caller can take an empty text as nothing to
    // report.
    if (bIndiceAggiornato())
        return {};
    return QStringLiteral("ATTENZIONE\nE' necessario aggiornare gli indici ISTAT\n(ultimo indice disponibile: ")
           + indiceFine.strMese + u' ' + QString::number(indiceFine.intAnnoIndice) + QStringLiteral(" = ")
           + TestoIndiceFine() + u')';
}

// The cut skips the opening bracket and keeps eight characters, which fits a three-letter month, a
// blank and a four-digit year; a longer month text would lose its end.
QString RisultatoDevalutazione::TestoAggiornareIndici() const
{
    // Month and year of the end index, without the brackets of its label.
    return QStringLiteral("Aggiornare gli indici ISTAT! Ultimo indice disponibile: ") + TestoPeriodoFine().mid(1, 8)
           + QStringLiteral(" = ") + TestoIndiceFine();
}

QString RisultatoDevalutazione::TestoCapitaleAttuale() const
{
    return QStringLiteral("Capitale attuale alla data del ") + TestoDataFine();
}

QString RisultatoDevalutazione::TestoValoreAttuale() const
{
    return num::formatNumber(dati.dblSommaLire, QStringLiteral("#,##0"));
}

QString RisultatoDevalutazione::TestoValoreAttualeE() const { return euroTwin(dati.dblSommaLire); }

QString RisultatoDevalutazione::TestoValoreDevalutatoLabel() const
{
    return QStringLiteral("Valore \"devalutato\" alla data del ") + TestoDataInizio();
}

QString RisultatoDevalutazione::TestoValoreDevalutato() const
{
    // The value was already rounded to whole Lire by the calculation, so the format drops no
    // decimals.
    return num::formatNumber(dblValoreDevalutato, QStringLiteral("#,##0"));
}

QString RisultatoDevalutazione::TestoValoreDevalutatoE() const { return euroTwin(dblValoreDevalutato); }

QString RisultatoDevalutazione::TestoPercentuale() const
{
    // The label reads as a loss; a gain (prices fell between the dates) gets its own sign
    // rather than a minus before a negative figure.
    const QString p = num::formatNumber(std::abs(dblPercentuale), QStringLiteral("##0.0000"));
    // The sign is decided on the figure as printed, to four decimals. A percentage of -0.00003
    // prints as zero and keeps the minus of a loss, while -2.5 is a gain and gets the plus.
    const bool guadagno = num::roundHalfAwayFromZero(dblPercentuale, 4) < 0;
    return (guadagno ? QStringLiteral("(+ ") : QStringLiteral("(- ")) + p + QStringLiteral("%)");
}

// ---- calculation ---------------------------------------------------------------------------------

namespace {

// The first missing index of the lookups the coefficient makes, as the notice for the user.
std::optional<Avviso> indiceMancante(const ledger::DatiRiferimento &ref, const QDate &inizio, const QDate &fine,
                                     int s)
{
    // One lookup to be made: a series and the date it is read at.
    struct Lettura
    {
        QDate data;
        int serie;
    };
    QList<Lettura> letture;
    const QDate fineSM = ledger::dataFineScalaMobile();
    // A period that runs past the end of the scala mobile is chained from two stretches: that
    // series from the start to its last date, then FOI from there to the end. All four readings
    // are therefore needed, and their order decides which gap is reported first.
    if (s == kSerieScalaMobile && fine > fineSM)
        letture = {{inizio, kSerieScalaMobile}, {fineSM, kSerieScalaMobile}, {fineSM, kSerieFOI}, {fine, kSerieFOI}};
    else
        letture = {{inizio, s}, {fine, s}};
    for (const Lettura &l : letture) {
        // A value of 0 or less stands for a missing index; the message names the series and the
        // date that failed, which may be the joining date rather than one the user typed.
        if (ledger::UltimoIndiceDisponibile(ref, l.data, l.serie).dblValore <= 0)
            return Avviso{Avviso::Tipo::Attenzione,
                          QStringLiteral("Non è disponibile l'indice ISTAT \"%1\" al %2:\n"
                                         "la devalutazione non può essere calcolata.")
                              .arg(NomeIndice(l.serie), data(l.data))};
    }
    return std::nullopt;
}

} // namespace

EsitoDevalutazione CalcolaDevalutazione(const ledger::DatiRiferimento &ref, const DatiDevalutazione &dati)
{
    using Campo = EsitoDevalutazione::Campo;
    EsitoDevalutazione e;
    // Fills the refusal and the field it concerns, then returns a copy of the outcome. The result
    // is stored only at the very end, so a refusal never carries one.
    const auto rifiuta = [&e](Avviso a, Campo c) {
        e.rifiuto = std::move(a);
        e.campo = c;
        return e;
    };
    // A zero sum is refused together with the missing dates, and it is also the divisor of the
    // percentage below.
    if (!dati.datDataInizio.isValid() || !dati.datDataFine.isValid() || dati.dblSommaLire == 0) {
        // When several are missing, the field reported is the first in the order start date, end
        // date, sum.
        const Campo c = !dati.datDataInizio.isValid() ? Campo::DataInizio
                        : !dati.datDataFine.isValid() ? Campo::DataFine
                                                      : Campo::Somma;
        return rifiuta(attenzione(kMessaggioCampiObbligatori), c);
    }
    // Equal dates are allowed.
    if (dati.datDataInizio > dati.datDataFine)
        return rifiuta(attenzione(kMessaggioOrdineDate), Campo::DataInizio);
    const QDate limite = ref.datDataLimite();
    if (dati.datDataInizio < ledger::datInizioIndici())
        return rifiuta({Avviso::Tipo::Informazione, ledger::TestoAvvisoDateRivalutazione(limite)}, Campo::DataInizio);
    // A null limit means there is no upper bound to check.
    if (limite.isValid() && dati.datDataFine > limite)
        return rifiuta({Avviso::Tipo::Informazione, ledger::TestoAvvisoDateRivalutazione(limite)}, Campo::DataFine);
    if (dati.intIndice < 0 || dati.intIndice >= kNumeroOpzioniIndice)
        ledger::NomeTabellaIndici(dati.intIndice); // throws: no such series

    const QDate fineSM = ledger::dataFineScalaMobile();
    RisultatoDevalutazione r;
    r.dati = dati;
    int s = dati.intIndice;
    // From the last day of the scala mobile onwards the whole period is worked on FOI. Only the
    // working series changes: r.dati keeps the user's choice, which is the name the texts print.
    if (s == kSerieScalaMobile && dati.datDataInizio >= fineSM)
        s = kSerieFOI;
    r.intSerieCalcolo = s;
    // True only for a period that straddles the end of the scala mobile, where the two series are
    // joined.
    r.bNotaScalaMobile = s == kSerieScalaMobile && dati.datDataInizio < fineSM && dati.datDataFine > fineSM;

    // Must come before the readings below, which would otherwise take a missing index as a real
    // value.
    if (auto mancante = indiceMancante(ref, dati.datDataInizio, dati.datDataFine, s))
        return rifiuta(*mancante, Campo::DataInizio);

    r.indiceInizio = ledger::UltimoIndiceDisponibile(ref, dati.datDataInizio, s);
    // The end index shown has to come from FOI as soon as the end date passes the scala mobile,
    // even though the start is still read from the older series.
    const bool fineSuFOI = dati.intIndice == kSerieScalaMobile && dati.datDataFine > fineSM;
    r.indiceFine = ledger::UltimoIndiceDisponibile(ref, dati.datDataFine, fineSuFOI ? kSerieFOI : s);
    // Kept for the texts; the division below uses the revaluation coefficient and not this one.
    r.dblCoeffCorrezione = ledger::LeggiCoefficienteDiCorrezione(ref, dati.datDataInizio, dati.datDataFine, s);
    const ledger::CoefficienteRivalutazioneCalcolato k =
        ledger::CoefficienteRivalutazione(ref, dati.datDataInizio, dati.datDataFine, s);
    // Guards the division that follows. The ledger's own notice is preferred when there is one, as
    // it can say what is missing.
    if (k.valore <= 0) {
        // Every index was found above, so only a missing linking coefficient is left.
        return rifiuta({Avviso::Tipo::Attenzione,
                        k.avviso.isEmpty() ? QStringLiteral("Il coefficiente di rivalutazione tra le due date è nullo:\n"
                                                            "la devalutazione non può essere calcolata.")
                                           : k.avviso},
                       Campo::DataInizio);
    }
    r.dblCoeffRivalutazione = k.valore;
    // With a coefficient of 1.25, 1,000,000 Lire at the end date were worth 800,000 at the start
    // date.
    r.dblValoreDevalutato = num::roundHalfAwayFromZero(dati.dblSommaLire / k.valore, 0);
    // Worked from the rounded value so that it agrees with the two amounts shown: 800,000 out of
    // 1,000,000 gives 20. A coefficient below 1 makes it negative, which the text presents as a
    // gain.
    r.dblPercentuale = 100.0 - r.dblValoreDevalutato * 100.0 / dati.dblSommaLire;
    e.risultato = std::move(r);
    return e;
}

QString TestoMotivazione(const RisultatoDevalutazione &r, const QString &strSimboloEuro)
{
    const QString crlf = QStringLiteral("\r\n");
    // The sentence needs the percentage without the brackets of its label; the sign in front of
    // the figure stays.
    QString percentuale = r.TestoPercentuale();
    percentuale.remove(u'(').remove(u')');
    return QStringLiteral("DEVALUTAZIONE") + crlf + crlf + QStringLiteral("La somma di ")
           + TestoEuro(strSimboloEuro, r.dati.dblSommaEuro) + QStringLiteral(" a valori attuali ") + u'('
           + r.TestoDataFine() + QStringLiteral(") in base agli indici ISTAT ") + r.TestoIndice() + u' '
           + QStringLiteral("va devalutata alla data del ") + r.TestoDataInizio() + QStringLiteral(" in percentuale del ")
           + percentuale + u' ' + QStringLiteral("ed ammonta ad ") + strSimboloEuro + QStringLiteral(". ")
           + r.TestoValoreDevalutatoE() + QStringLiteral(" (indice iniziale = ") + r.TestoIndiceInizio()
           + QStringLiteral(" - indice finale = ") + r.TestoIndiceFine() + QStringLiteral(" - ")
           + QStringLiteral("coefficiente di raccordo = ") + r.TestoCoeffCorrezione() + QStringLiteral(").") + crlf
           + crlf;
}

} // namespace quick_tools
