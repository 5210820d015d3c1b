#pragma once

// The answer controls of the 35 legal-data panels, each as a value: what the window's widgets
// hold, read into this record at the window's edge and written back from it. Texts become values
// here once: an amount box is its amount (0 when empty), a rate box its rate as Currency, a date
// box its date (empty when it holds none), an option group the chosen option and the enabled
// state of each button, the special-rate list its chosen entry and its enabled entries.
//
// Names are those of the controls; the creditor and debtor rate panels share IngressiLato.

#include "schedules/ParametriGenerazione.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace case_entry {

using schedules::Lato;

// An option-button group. The enabled state of a button is kept here only: nothing else
// mirrors it.
struct GruppoOpzioni
{
    GruppoOpzioni() = default;
    explicit GruppoOpzioni(int numero) : abilitate(numero, true) {}

    int scelta = -1;         // the selected option, -1 none
    QList<bool> abilitate;   // one per option button

    int numero() const { return int(abilitate.size()); }
    // OpzioneSelezionata: the selected option, or numero() (one past the last) when none is.
    int OpzioneSelezionata() const { return scelta >= 0 && scelta < numero() ? scelta : numero(); }
    bool abilitata(int i) const { return i >= 0 && i < numero() && abilitate.at(i); }

    bool operator==(const GruppoOpzioni &) const = default;
};

// The entries of a special-rate list, in CodiceTasso order.
inline constexpr int kVociTasso = 19;

// A row of the operation-category grid.
struct VoceCategoria
{
    qint32 IDCategoria = 0;
    QString Categoria;
    bool operator==(const VoceCategoria &) const = default;
};

// The rate panels of one side: optTipoTasso (0 legal, 1 other rates, 2 late payment),
// optTassoVF (0 variable, 1 fixed, 2 brackets) with the fixed rate txtTasso1, the special-rate
// list lstTasso with the free rate txtTassoConvenzionale, optSegnoTasso (0 standard, 1 raised,
// 2 lowered), the points txtPunti and the minimum txtTassoMin.
struct IngressiLato
{
    GruppoOpzioni optTipoTasso{3};
    GruppoOpzioni optTassoVF{3};
    num::Currency txtTasso1;
    int lstTasso = -1;                               // chosen entry, -1 none
    std::array<bool, kVociTasso> lstTassoAbilitate = [] {
        std::array<bool, kVociTasso> a{};
        a.fill(true);
        return a;
    }();
    num::Currency txtTassoConvenzionale;
    GruppoOpzioni optSegnoTasso{3};
    num::Currency txtPunti;
    num::Currency txtTassoMin;
    QString lbl;                                     // the rate line under the list (lbl, lbl_Deb)
    QString lblTassoAnnuale;                         // the rate line under optTipoTasso
    QString lblTasso1;                               // the caption of txtTasso1
    bool txtTassoConvenzionaleVisibile = false;      // the free-rate box and its caption shown

    bool operator==(const IngressiLato &) const = default;
};

struct IngressiPannelli
{
    // Panels 0 to 3.
    double txtCapitale = 0;                          // in the currency of optValuta
    GruppoOpzioni optValuta{2};                      // 0 Lire, 1 Euro
    double txtPrecetto = 0;
    std::optional<QDate> txtDataInizio;
    std::optional<QDate> txtDataFine;
    // Panels 4 to 14.
    GruppoOpzioni optCredito{8};                     // credit type 0..7
    GruppoOpzioni optProduttivo{2};                  // 0 productive, 1 not productive
    GruppoOpzioni optSoloInteressi{4};               // 0 interest only, 1 ISTAT, 2 Rendistato, 3 BOT
    GruppoOpzioni optRivSuCapitale{2};               // 0 yes, 1 no
    GruppoOpzioni optRivSuCosa{2};                   // 0 pure capital only, 1 with accessories
    GruppoOpzioni optIndice{7};                      // index series 0..6
    GruppoOpzioni optRivPiuInteressi{2};             // 0 yes, 1 no
    GruppoOpzioni optCapitalePuro{2};                // 0 pure capital, 1 revalued capital
    GruppoOpzioni optTipoRivalutazione{2};           // 0 whole, 1 step by step
    GruppoOpzioni optMetodo{2};                      // 0 absolute, 1 fractional
    GruppoOpzioni optMetodoRivalutazione{3};         // 0 yearly, 1 monthly, 2 after 365 days
    // Panels 15 to 28.
    IngressiLato creditore;
    IngressiLato debitore;
    IngressiLato &lato(Lato l) { return l == Lato::Creditore ? creditore : debitore; }
    const IngressiLato &lato(Lato l) const { return l == Lato::Creditore ? creditore : debitore; }
    GruppoOpzioni optDecorrenzaInteressi{2};         // 0 from the day after the change, 1 same day
    GruppoOpzioni optTassoDebitore{2};               // 0 "Si", 1 "No"
    // Panels 29 to 34.
    GruppoOpzioni optGiorniInAnno{2};                // 0 365, 1 360
    GruppoOpzioni optMesi30Giorni{2};                // 0 months of 30 days, 1 calendar days
    GruppoOpzioni optCapit{4};                       // capitalisation 0..3
    GruppoOpzioni optTassoUsura{2};                  // 0 "Si", 1 "No"
    GruppoOpzioni optSuperamentoSoglia{2};           // 0 warning only, 1 the threshold replaces the rate
    std::optional<VoceCategoria> grdCategorie;       // the current row of the category grid
    QList<VoceCategoria> righeCategorie;             // the grid's rows, filled when the window loads

    // The currency of the amounts: optValuta(0) "Lire" chosen.
    bool Lire() const { return optValuta.scelta == 0; }

    bool operator==(const IngressiPannelli &) const = default;
};

} // namespace case_entry
