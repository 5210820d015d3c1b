#include "case_entry/RiepilogoDati.h"

#include <QStringList>

namespace case_entry {

RiepilogoDati DividiRiepilogo(const QString &testo)
{
    RiepilogoDati r;
    const QStringList righe = testo.split(QStringLiteral("\r\n"));
    for (int i = 0; i < righe.size(); ++i) {
        const QString &riga = righe.at(i);
        switch (i) {
        case 0: r.numero = riga; break;
        case 1: r.pratica = riga; break;
        case 2: r.causale = riga; break;
        default: {
            const qsizetype dueP = riga.indexOf(u':');
            if (dueP < 0)
                r.righe << VoceRiepilogo{riga, riga};
            else
                r.righe << VoceRiepilogo{riga.left(dueP), riga.mid(dueP + 1)};
        }
        }
    }
    return r;
}

num::RiepilogoPratica RiepilogoPraticaAperta(const ledger::SchedaPratica &pc, const StatoWizard &stato,
                                            const num::IndiceRiepilogo &ultimoIndice)
{
    num::RiepilogoPratica r;
    r.Numero = pc.Numero;
    r.Anno = qint16(pc.Anno);
    r.ProgressivoPratica = qint16(pc.ProgressivoPratica);
    r.Creditore = pc.Creditore;
    r.Debitore = pc.Debitore;
    r.Causale = pc.Causale;
    // A greater damage at the yields of Rendistato or BOT reads no ISTAT index: its series is not told.
    const bool senzaIndici = pc.MaggiorDanno && (pc.Rendistato || pc.Rendimento_BOT);
    for (int i = 0; i < kNumeroPannelli; ++i) {
        const RigaRiepilogo &riga = stato.righe[std::size_t(i)];
        // A line recorded without an answer to show (the usury panels with the check off) is left out.
        r.pannelli << num::PannelloRiepilogo{CaptionRiepilogo(i), riga.valore, riga.valoreCompleto,
                                             riga.risposto && riga.valoreVisibile
                                                 && !(senzaIndici && i == num::kPannelloIndici)};
    }
    r.ultimoIndice = ultimoIndice;
    return r;
}

} // namespace case_entry
