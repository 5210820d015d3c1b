/*
 * Drives a month calendar that edits one date held as day, month and year numbers. The first show
 * loads those numbers from the caller's field and draws the grid; the lists, the day buttons and
 * the today link then change them, and confirming writes them back as text. A change of month,
 * year or today redraws the whole grid, while a click on a day only moves the highlight. Because
 * loading waits for the first show, the field must be set before the dialog is shown. Accepting
 * and rejecting both pass through done, which stores the window's placement.
 */
#include "foundation/ui/Cal.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/PosizioneWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <optional>

namespace {

// Also the key under which the placement is restored and saved: changing it makes a stored
// placement go unread.
const char kNomeFinestra[] = "Cal";
const char kFormatoData[] = "dd-MM-yyyy";

// In calendar order, since the index in the list plus one is taken as the month number.
const QStringList kMesi = {
    QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
    QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
    QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
    QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
};
// Monday first, in step with the column that PrimoPulsante computes.
const QStringList kGiorni = {
    QStringLiteral("LUN"), QStringLiteral("MAR"), QStringLiteral("MER"), QStringLiteral("GIO"),
    QStringLiteral("VEN"), QStringLiteral("SAB"), QStringLiteral("DOM"),
};

constexpr int kPrimoAnno = 1900;
constexpr double kFontFinestra = 8.25;
// Old colour numbers are blue-green-red: &HC0FFC0 light green, &HC0E0FF light orange.
const QString kStileEvidenziato = QStringLiteral("background-color: #C0FFC0;");
// For this colour C0 is the blue byte, E0 the green and FF the red, so the style's red-green-blue
// order reads FFE0C0.
const QString kStileIntestazione = QStringLiteral("background-color: #FFE0C0;");

QString testoData(int giorno, int mese, int anno)
{
    // Pads with zeros to a fixed width: 5, 3 and 2024 give "05-03-2024".
    return QStringLiteral("%1-%2-%3")
        .arg(giorno, 2, 10, QLatin1Char('0'))
        .arg(mese, 2, 10, QLatin1Char('0'))
        .arg(anno, 4, 10, QLatin1Char('0'));
}

// The date a field holds, if any: "dd-mm-yyyy", with or without leading zeros.
std::optional<QDate> dataDelCampo(const QString &testo)
{
    // The separators are removed from a copy only to recognise a blank field; the parsing below
    // needs them and works on the trimmed text.
    QString t = testo.trimmed();
    QString resto = t;
    resto.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    if (resto.isEmpty())
        return std::nullopt; // the empty mask "  -  -    "
    // "05-03-2024" fits the first format and "5-3-2024" the second. An impossible date such as
    // "31-02-2024" fails both, and the caller falls back to today.
    for (const char *formato : {"dd-MM-yyyy", "d-M-yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

} // namespace

Cal::Cal(QWidget *parent, const MemoriaFinestre &memoria, QDate oggi)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_memoria(memoria),
      m_oggi(oggi)
{
    setObjectName(QString::fromLatin1(kNomeFinestra));
    setWindowTitle(QStringLiteral("Calendario"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kFontFinestra);
    setFont(font);

    auto *griglia = new QGridLayout(this);
    griglia->setSpacing(0);

    QFont grassetto = font;
    grassetto.setBold(true);
    m_cboMese = new QComboBox(this);
    m_cboMese->setObjectName(QStringLiteral("cboMese"));
    m_cboMese->setFont(grassetto);
    m_cboMese->addItems(kMesi);
    m_cboAnno = new QComboBox(this);
    m_cboAnno->setObjectName(QStringLiteral("cboAnno"));
    m_cboAnno->setFont(grassetto);
    auto *liste = new QHBoxLayout;
    liste->addStretch(2);
    liste->addWidget(m_cboMese, 3);
    liste->addSpacing(8);
    liste->addWidget(m_cboAnno, 2);
    liste->addStretch(1);
    griglia->addLayout(liste, 0, 0, 1, 7);
    griglia->setRowMinimumHeight(0, 32);

    for (int c = 0; c < 7; ++c) {
        auto *l = new QLabel(kGiorni[c], this);
        l->setObjectName(QStringLiteral("lblGiorni%1").arg(c));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(kStileIntestazione);
        griglia->addWidget(l, 1, c);
        m_lblGiorni << l;
    }
    for (int i = 0; i < kPulsanti; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdGiorno%1").arg(i));
        // Push buttons in a dialog are auto-default unless told otherwise; this keeps Enter from
        // pressing a day, since on these buttons it confirms through the event filter.
        b->setAutoDefault(false);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->installEventFilter(this);
        // Blank buttons are disabled, so a click finds a number in the text. The focus moves to
        // the confirm button so that Enter then takes the day just chosen.
        connect(b, &QPushButton::clicked, this, [this, i] {
            evidenzia(i);
            m_giorno = m_cmdGiorno[i]->text().toInt();
            m_cmdConferma->setFocus();
        });
        // Six rows of seven below the headings: button 9 goes to row 3, column 2. The grid thus
        // fills rows 2 to 7, row 8 is a gap and row 9 holds the link and the confirm button.
        griglia->addWidget(b, 2 + i / 7, i % 7);
        m_cmdGiorno << b;
    }

    m_lblOggi = new QLabel(this);
    m_lblOggi->setObjectName(QStringLiteral("lblOggi"));
    m_lblOggi->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; text-decoration: underline;"));
    m_lblOggi->setCursor(Qt::PointingHandCursor);
    m_lblOggi->installEventFilter(this);
    m_cmdConferma = new QPushButton(QStringLiteral("&Conferma"), this);
    m_cmdConferma->setObjectName(QStringLiteral("cmdMenu0"));
    m_cmdConferma->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    m_cmdConferma->setAutoDefault(true); // Enter on the focused button presses it
    connect(m_cmdConferma, &QPushButton::clicked, this, [this] { conferma(); });
    griglia->setRowMinimumHeight(8, 8);
    griglia->addWidget(m_lblOggi, 9, 0, 1, 4);
    griglia->addWidget(m_cmdConferma, 9, 4, 1, 3);

    m_cboMese->installEventFilter(this);
    m_cboAnno->installEventFilter(this);
    // Connected after the month names are added, so filling that list calls nothing. The year list
    // is filled later, in carica, behind m_aggiornando.
    connect(m_cboMese, &QComboBox::currentIndexChanged, this, [this](int i) { scegliMese(i); });
    connect(m_cboAnno, &QComboBox::currentIndexChanged, this, [this](int i) { scegliAnno(i); });
}

// Qt numbers the weekdays from 1 for Monday to 7 for Sunday, so the result is 0 to 6. 1 January
// 2000 was a Saturday: 6 - 1 = 5. In the worst case day 31 lands on index 6 + 30 = 36, within the
// 42 buttons.
int Cal::PrimoPulsante(int anno, int mese)
{
    return QDate(anno, mese, 1).dayOfWeek() - 1;
}

void Cal::carica()
{
    m_caricata = true;
    // The first item added to an empty combo box becomes the current one and signals it; without
    // the flag scegliAnno would draw a grid for 1900 while the list is still being filled.
    m_aggiornando = true;
    const QString oggi = m_oggi.toString(QString::fromLatin1(kFormatoData));
    m_lblOggi->setText(QStringLiteral("Oggi: ") + oggi);

    const auto dalCampo = txt ? dataDelCampo(txt->text()) : std::nullopt;
    const QDate inizio = dalCampo.value_or(m_oggi);
    strData = inizio.toString(QString::fromLatin1(kFormatoData));

    m_cboAnno->clear();
    for (int a = kPrimoAnno; a <= m_oggi.year(); ++a)
        m_cboAnno->addItem(QString::number(a));

    m_giorno = inizio.day();
    m_mese = inizio.month();
    m_anno = inizio.year();
    selezionaListe();
    m_aggiornando = false;
    disegnaGriglia();

    // With nothing restored, the size is a share of the screen: 1920 by 1080 gives 763 by 531.
    // Centring comes after the resize because it depends on the final size.
    if (!RipristinaPosizioneFinestra(*this, QString::fromLatin1(kNomeFinestra), m_memoria)) {
        if (const QScreen *s = screen())
            resize(qRound(s->geometry().width() * 0.3975), qRound(s->geometry().height() * 0.492));
        CentraFinestra(*this);
    }
}

void Cal::selezionaListe()
{
    // The old value is put back instead of false because carica calls this with the flag already
    // set. While it is set, moving the lists does not redraw the grid; the caller draws once
    // afterwards.
    const bool prima = m_aggiornando;
    m_aggiornando = true;
    m_cboMese->setCurrentIndex(m_mese - 1);
    // A year outside the list leaves the list without a selection.
    m_cboAnno->setCurrentIndex(m_cboAnno->findText(QString::number(m_anno)));
    m_aggiornando = prima;
}

void Cal::disegnaGriglia()
{
    const int giorni = QDate(m_anno, m_mese, 1).daysInMonth();
    // The shortened day replaces the chosen one for good: 31 January, then February 2023, gives
    // 28, and going on to March stays at 28. It must come before the highlight, whose index is
    // computed from the day.
    if (m_giorno > giorni)
        m_giorno = giorni;
    const int primo = PrimoPulsante(m_anno, m_mese);
    const QFont base = m_lblGiorni[0]->font();
    // Every button is reset first, because the new month may start in another column or be
    // shorter, and old numbers would otherwise remain at the edges.
    for (QPushButton *b : m_cmdGiorno) {
        b->setText(QString());
        b->setFont(base);
        b->setEnabled(false);
    }
    for (int g = 1; g <= giorni; ++g) {
        QPushButton *b = m_cmdGiorno[primo + g - 1];
        b->setText(QString::number(g));
        b->setEnabled(true);
        if (g == m_giorno) {
            QFont f = base;
            f.setBold(true);
            f.setPointSizeF(base.pointSizeF() + 2);
            b->setFont(f);
        }
    }
    evidenzia(primo + m_giorno - 1);
}

// Keeps one button highlighted by clearing the previous one first; -1 means that none has been
// highlighted yet.
void Cal::evidenzia(int indice)
{
    if (m_evidenziato >= 0)
        m_cmdGiorno[m_evidenziato]->setStyleSheet(QString());
    m_evidenziato = indice;
    if (m_evidenziato >= 0)
        m_cmdGiorno[m_evidenziato]->setStyleSheet(kStileEvidenziato);
}

void Cal::scegliMese(int indice)
{
    if (m_aggiornando || indice < 0)
        return;
    m_mese = indice + 1;
    disegnaGriglia();
}

void Cal::scegliAnno(int indice)
{
    // Index -1 means no selection, as for a field dated 1850, a year the list lacks: m_anno then
    // keeps 1850 and the grid goes on showing it.
    if (m_aggiornando || indice < 0)
        return;
    m_anno = m_cboAnno->itemText(indice).toInt();
    disegnaGriglia();
}

// Moves only the selection; the field is untouched until the user confirms.
void Cal::vaiAOggi()
{
    m_giorno = m_oggi.day();
    m_mese = m_oggi.month();
    m_anno = m_oggi.year();
    selezionaListe();
    disegnaGriglia();
}

void Cal::conferma()
{
    // Written before the dialog closes, so the caller finds the new date as soon as the modal call
    // returns.
    if (txt)
        txt->setText(testoData(m_giorno, m_mese, m_anno));
    accept();
}

void Cal::done(int r)
{
    // Saved while the window is still on screen, since QDialog::done hides it.
    SalvaPosizioneFinestra(*this, QString::fromLatin1(kNomeFinestra), m_memoria);
    QDialog::done(r);
}

void Cal::showEvent(QShowEvent *event)
{
    // Runs once per object: a picker shown again keeps its last selection and does not reread the
    // field.
    if (!m_caricata)
        carica();
    QDialog::showEvent(event);
}

void Cal::keyPressEvent(QKeyEvent *event)
{
    // Esc is the close box: the field keeps its date. Enter is the lists' and the buttons' own.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Swallowed here, because QDialog would otherwise answer Enter by pressing its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Cal::eventFilter(QObject *watched, QEvent *event)
{
    // A label has no click signal, so the release of the left button serves as one.
    if (watched == m_lblOggi) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            vaiAOggi();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *e = static_cast<QKeyEvent *>(event);
    if (watched == m_cboMese || watched == m_cboAnno) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            conferma();
            return true;
        }
        return false;
    }
    // A day button: any character confirms the day selected so far, not the one with the focus.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return false;
    // Escape and Tab carry a text too, which is why they are let through above. Space and Enter
    // also carry one, so on a day button they confirm; the arrows carry none and still move the
    // focus. Ctrl and Alt combinations stay free for shortcuts such as the confirm button's access
    // key.
    if (!e->text().isEmpty() && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        conferma();
        return true;
    }
    return false;
}
