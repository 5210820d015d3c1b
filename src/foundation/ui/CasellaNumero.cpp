/*
 * Checks number boxes in two stages. A validator filters the characters while the user types, and
 * the check functions later read the whole text against a limit, passed in or kept in a small
 * child object of the box. ControllaNumero may show messages and remembers a confirmed value as a
 * property of the box; NumeroAccettato reads the same property but stays silent. A value that
 * needs confirming is therefore returned by NumeroAccettato only after ControllaNumero has had a
 * yes for it.
 */
#include "foundation/ui/CasellaNumero.h"

#include "foundation/ui/Messaggi.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>
#include <QTimer>
#include <QVariant>

namespace campi {
namespace {

// The rate above 100 % the user confirmed in the box.
constexpr char kConfermato[] = "numeroConfermato";

// The confirmation belongs to one exact value: after a yes to 120, typing 130 asks again, and a
// yes to 130 replaces the 120.
bool confermato(const QLineEdit *casella, double valore)
{
    const QVariant v = casella->property(kConfermato);
    return v.isValid() && v.toDouble() == valore;
}

void fuocoIndietro(QLineEdit *casella)
{
    casella->setFocus(Qt::OtherFocusReason);
    casella->selectAll();
    // Once the message's own focus changes have ended too.
    QPointer<QLineEdit> c = casella;
    // The zero timer runs once control is back in the event loop. By then the box may be deleted,
    // hidden or disabled, hence the checks.
    QTimer::singleShot(0, casella, [c] {
        if (c && c->isVisible() && c->isEnabled()) {
            c->setFocus(Qt::OtherFocusReason);
            c->selectAll();
        }
    });
}

// Carries the limit as a child of the box, so it is destroyed with it and needs no separate table.
class RegolaNumero : public QObject
{
public:
    RegolaNumero(const num::LimiteNumero &l, QObject *parent) : QObject(parent), limite(l)
    {
        setObjectName(QString::fromLatin1(kNome));
    }
    static constexpr char kNome[] = "regolaNumero";
    num::LimiteNumero limite;
};

RegolaNumero *regola(const QLineEdit *casella)
{
    // The class has no Q_OBJECT, so it is found by name and the cast is unchecked: no other direct
    // child of a box may use this name.
    return static_cast<RegolaNumero *>(
        casella->findChild<QObject *>(QString::fromLatin1(RegolaNumero::kNome), Qt::FindDirectChildrenOnly));
}

// The characters of a number; a rate's point becomes its decimal comma as it is typed.
class CaratteriNumero : public QValidator
{
public:
    CaratteriNumero(const num::LimiteNumero &l, QObject *parent)
        : QValidator(parent), m_forma(QRegularExpression::anchoredPattern(num::CaratteriNumero(l))),
          m_tasso(l.genere == num::LimiteNumero::Genere::Tasso)
    {
    }
    // Returns Acceptable or Invalid, never Intermediate: an edit with a foreign character is
    // refused at once, while range and form wait for the full check. In a rate "12.5" becomes
    // "12,5" before the match.
    State validate(QString &testo, int &) const override
    {
        if (m_tasso)
            testo.replace(u'.', u',');
        return m_forma.match(testo).hasMatch() ? Acceptable : Invalid;
    }

private:
    QRegularExpression m_forma;
    bool m_tasso;
};

} // namespace

void ImpostaCaratteriNumero(QLineEdit *casella, const num::LimiteNumero &limite)
{
    casella->setMaxLength(32767);
    // setValidator does not delete the validator it replaces, so repeated calls would pile them
    // up. A box given to this function must not share its validator with another.
    delete casella->validator();
    casella->setValidator(new CaratteriNumero(limite, casella));
}

void ImpostaNumero(QLineEdit *casella, const num::LimiteNumero &limite)
{
    ImpostaCaratteriNumero(casella, limite);
    // A second call changes the limit in place, so a box has a single rule for the search to find.
    if (RegolaNumero *r = regola(casella))
        r->limite = limite;
    else
        new RegolaNumero(limite, casella);
}

std::optional<num::LimiteNumero> LimiteCasella(const QLineEdit *casella)
{
    if (const RegolaNumero *r = regola(casella))
        return r->limite;
    return std::nullopt;
}

bool ControllaNumero(QLineEdit *casella)
{
    const RegolaNumero *r = regola(casella);
    return !r || ControllaNumero(casella, r->limite);
}

// A box without a rule gives nothing here although ControllaNumero passes it, so an empty result
// alone does not mean a refused number.
std::optional<double> NumeroAccettato(const QLineEdit *casella)
{
    const RegolaNumero *r = regola(casella);
    return r ? NumeroAccettato(casella, r->limite) : std::nullopt;
}

bool VerificaNumeri(QWidget *finestra)
{
    QWidget *w = finestra;
    QList<QWidget *> visti;
    // The focus chain is a ring that can run through widgets outside the given one, so those are
    // skipped and the walk ends at the first widget met twice. Boxes on a hidden page are skipped
    // too.
    do {
        auto *c = qobject_cast<QLineEdit *>(w);
        if (c && finestra->isAncestorOf(c) && c->isVisibleTo(finestra) && c->isEnabled() && !c->isReadOnly()
            && regola(c) && !ControllaNumero(c))
            return false;
        visti << w;
        w = w->nextInFocusChain();
    } while (w && !visti.contains(w));
    return true;
}

std::optional<double> NumeroAccettato(const QLineEdit *casella, const num::LimiteNumero &limite)
{
    const num::EsitoNumero e = num::VerificaNumero(casella->text(), limite);
    if (e.accettabile() || (e.stato == num::EsitoNumero::Stato::DaConfermare && confermato(casella, e.valore)))
        return e.valore;
    return std::nullopt;
}

bool ControllaNumero(QLineEdit *casella, const num::LimiteNumero &limite)
{
    const num::EsitoNumero e = num::VerificaNumero(casella->text(), limite);
    switch (e.stato) {
    case num::EsitoNumero::Stato::Vuoto:
    case num::EsitoNumero::Stato::Valido:
        return true;
    case num::EsitoNumero::Stato::DaConfermare:
        if (confermato(casella, e.valore))
            return true;
        if (MsgDomandaSiNo(e.messaggio, false, casella->window())) {
            casella->setProperty(kConfermato, e.valore);
            return true;
        }
        fuocoIndietro(casella);
        return false;
    case num::EsitoNumero::Stato::Rifiutato:
        MsgAttenzione(e.messaggio);
        fuocoIndietro(casella);
        return false;
    }
    // Reached only by a state outside the cases above, which counts as refused.
    return false;
}

} // namespace campi
