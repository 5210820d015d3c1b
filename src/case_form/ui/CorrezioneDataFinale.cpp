/*
 * Asks for a new final date and hands it to a callback, without touching the case itself. Leaving
 * the box merely tidies the text; the decision is taken in conferma, which checks the date against
 * the start date, runs the callback and then accepts. An accepted dialog therefore means that the
 * check passed and the callback, where one was given, has run. Both the constructor and done() use
 * the same window name for the stored placement.
 */
#include "case_form/ui/CorrezioneDataFinale.h"

#include "case_form/CorrezioneData.h"
#include "case_form/ui/CampiNumerici.h"

#include "schedules/CampiData.h"

#include "main_window/ui/ComuneFinestre.h"

#include "foundation/Globali.h"
#include "schedules/ui/CampoData.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace case_form {
namespace {

constexpr char kNomeFinestra[] = "CorrezioneDataFinale";

} // namespace

// The proposed date is used twice: inside the message and as the starting text of the box, so
// confirming straight away submits the proposal.
CorrezioneDataFinale::CorrezioneDataFinale(const QString &strNuovaData, const QDate &datDataInizio,
                                           std::function<void(const QString &)> ScriviDataFinale, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_datDataInizio(datDataInizio), m_scrivi(std::move(ScriviDataFinale))
{
    setObjectName(QString::fromLatin1(kNomeFinestra));
    setWindowTitle(QStringLiteral("Correzione della data finale del conteggio"));
    setWindowIcon(finestre::IconaEdizione(Globali()));
    setModal(true);

    auto *l = new QVBoxLayout(this);
    l->setSpacing(14);
    m_lblMessaggio = new QLabel(TestoCorrezioneDataFinale(strNuovaData), this);
    m_lblMessaggio->setObjectName(QStringLiteral("lblMessaggio"));
    m_lblMessaggio->setWordWrap(true);
    l->addWidget(m_lblMessaggio);

    auto *riga = new QHBoxLayout;
    m_txtDataFinale = new campi::CampoData(this);
    m_txtDataFinale->setObjectName(QStringLiteral("txtDataFinale"));
    m_txtDataFinale->setText(strNuovaData);
    m_cmdCalendario = campi::PulsanteCalendario(m_txtDataFinale, QStringLiteral("cmdCalendario"), Qt::StrongFocus, this);
    riga->addStretch();
    riga->addWidget(m_txtDataFinale);
    riga->addWidget(m_cmdCalendario);
    riga->addStretch();
    l->addLayout(riga);

    m_cmdMenu = new QPushButton(QStringLiteral("&Conferma"), this);
    m_cmdMenu->setObjectName(QStringLiteral("cmdMenu"));
    // Keeps Enter in the date box from pressing the button by itself.
    m_cmdMenu->setAutoDefault(false);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(m_cmdMenu);
    pulsanti->addStretch();
    l->addLayout(pulsanti);

    connect(m_txtDataFinale, &QLineEdit::editingFinished, &m_collegamenti, [this] { lasciaData(); });
    connect(m_cmdMenu, &QPushButton::clicked, this, &CorrezioneDataFinale::conferma);

    // Sized to what it holds: the message on one line where 0.416 of the screen allows it,
    // wrapped below that, and no empty band under the button. A stored placement gives the
    // position only.
    const bool memorizzata = RipristinaPosizioneFinestra(*this, QString::fromLatin1(kNomeFinestra), MemoriaFinestreProgramma());
    // Without a primary screen, 1024 by 768 stands in so that a width can still be worked out.
    const QScreen *s = QGuiApplication::primaryScreen();
    const QSize schermo = s ? s->availableGeometry().size() : QSize(1024, 768);
    const QMargins m = l->contentsMargins();
    const int testo = m_lblMessaggio->fontMetrics().horizontalAdvance(m_lblMessaggio->text()) + m.left() + m.right() + 2;
    // On a screen 1920 wide the limit is 798: a message needing 500 gets 500, one needing 900
    // wraps at 798. The layout's minimum wins over both, so the date row and the button are not
    // cut.
    const int larghezza = std::max(std::min(testo, int(schermo.width() * 0.416)), minimumSizeHint().width());
    // The height of a wrapped label depends on its width, so the layout is asked for the height at
    // the width just chosen rather than for its general hint.
    const int altezza = std::max(l->hasHeightForWidth() ? l->totalHeightForWidth(larghezza) : sizeHint().height(),
                                 minimumSizeHint().height());
    resize(larghezza, altezza);
    // Centring comes after the resize because it depends on the final size; a restored position is
    // left alone.
    if (!memorizzata)
        CentraFinestra(*this);
}

void CorrezioneDataFinale::lasciaData()
{
    // An empty box may be left empty; a text that is no date is cleared and keeps the focus.
    if (m_txtDataFinale->vuoto())
        return;
    const QString normale = schedules::NormalizzaData(m_txtDataFinale->text());
    m_txtDataFinale->setText(normale);
    // The focus is still moving to another widget at this point; the queued call brings it back
    // once that move is over.
    if (normale == schedules::kMascheraDataVuota)
        QTimer::singleShot(0, m_txtDataFinale, [t = m_txtDataFinale] { t->setFocus(); });
}

void CorrezioneDataFinale::conferma()
{
    // The text is normalised again, so the check does not depend on lasciaData having run. An
    // empty box goes to the check as an empty string, not as the date mask.
    const QString testo = m_txtDataFinale->vuoto() ? QString() : schedules::NormalizzaData(m_txtDataFinale->text());
    // A refusal shows its reason and leaves the dialog open on the date box; nothing has been
    // written yet.
    if (const std::optional<QString> messaggio = ControllaNuovaDataFinale(testo, m_datDataInizio)) {
        MsgAttenzione(*messaggio);
        m_txtDataFinale->setFocus();
        return;
    }
    // Calling an empty std::function would throw, so a caller that passes none still gets its
    // confirmation.
    if (m_scrivi)
        m_scrivi(testo);
    accept();
}

void CorrezioneDataFinale::keyPressEvent(QKeyEvent *e)
{
    // Esc is the close box: the final date stays as it was.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CorrezioneDataFinale::done(int r)
{
    // Confirming, Esc and the close box all end here, so the placement is stored in each case.
    SalvaPosizioneFinestra(*this, QString::fromLatin1(kNomeFinestra), MemoriaFinestreProgramma());
    QDialog::done(r);
}

bool ApriCorrezioneDataFinale(QWidget *parent, const QString &strNuovaData, const QDate &datDataInizio,
                              std::function<void(const QString &)> ScriviDataFinale)
{
    // The dialog lives on the stack for the length of the modal run, so what the callback captures
    // has to last no longer than this call.
    CorrezioneDataFinale d(strNuovaData, datDataInizio, std::move(ScriviDataFinale), parent);
    return desktop::current().execDialog(d) == QDialog::Accepted;
}

} // namespace case_form
