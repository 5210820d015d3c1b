/*
 * Builds the editing window for one ISTAT series and moves a year's twelve values between the
 * database and the fields. The constructor fixes the series, fills the year list and calls
 * ScegliAnno, which runs again at each change of year to load the values and set what may be
 * edited. Registra goes the other way: it checks the year and the numbers, writes the fields and
 * closes the window once the write has succeeded.
 */
#include "rate_tables/ui/AggIndiciISTAT.h"

#include "foundation/ui/CasellaNumero.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/ui/Campi.h"
#include "rate_tables/ui/Comune.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rate_tables {

namespace {

// Enter in the year list moves on as Tab does.
class InvioSegue : public QObject
{
public:
    using QObject::QObject;

protected:
    // Replaces a plain Return with a Tab press sent to the same widget, so the focus moves by the
    // widget's own rules. Answering true stops the original key; Return with Ctrl or Shift passes
    // through unchanged.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() != Qt::NoModifier)
            return false;
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack; postEvent would need one from the heap.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(o, &tab);
        return true;
    }
};

} // namespace

AggIndiciISTAT::AggIndiciISTAT(StatoGlobale &g, int intIndice, QWidget *parent, int annoCorrente)
    : FinestraTabella(QStringLiteral("AggIndiciISTAT"), 0.45, 0.733, false, parent), m_g(g),
      m_serie(SerieModificabile(g, intIndice))
{
    setWindowTitle(QStringLiteral("Aggiornamento indice ISTAT - ") + m_serie.strTitolo);

    auto *label = new QLabel(QStringLiteral("Anno"), this);
    cboAnno = new QComboBox(this);
    cboAnno->setObjectName(QStringLiteral("cboAnno"));
    QFont f = cboAnno->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    cboAnno->setFont(f);
    // The combo box is the filter's parent, so it deletes the filter when it goes.
    cboAnno->installEventFilter(new InvioSegue(cboAnno));
    static const char *mesi[] = {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno",
                                 "Luglio", "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"};
    auto *griglia = new QGridLayout;
    griglia->addWidget(label, 0, 0);
    griglia->addWidget(cboAnno, 0, 1);
    for (int i = 0; i < 12; ++i) {
        lblMese[i] = new QLabel(QString::fromLatin1(mesi[i]), this);
        txtMese[i] = new CampoNumero(num::LimiteIndice(2, kIndiceMassimo), QStringLiteral("##0.00"), this);
        txtMese[i]->setObjectName(QStringLiteral("txtMese%1").arg(i));
        txtMese[i]->bVuotoZero = true;
        lblMese[i]->setBuddy(txtMese[i]);
        griglia->addWidget(lblMese[i], i + 1, 0);
        griglia->addWidget(txtMese[i], i + 1, 1);
    }
    // Measured from a sample text in the window's font, so the fields grow with the font instead
    // of cutting off digits.
    const int larghezza = fontMetrics().horizontalAdvance(QStringLiteral("0000,000")) + 24;
    cboAnno->setMinimumWidth(larghezza + 24);
    for (CampoNumero *c : txtMese)
        c->setFixedWidth(larghezza);
    griglia->setColumnStretch(2, 1);
    QPushButton *pulsantiColonna[2];
    QVBoxLayout *pulsanti = colonnaPulsanti({"&Registra", "C&hiudi"}, pulsantiColonna);
    cmdMenu[0] = pulsantiColonna[0];
    cmdMenu[2] = pulsantiColonna[1]; // the array has no member 1
    cmdMenu[2]->setObjectName(QStringLiteral("cmdMenu2"));
    StatusBar = nuovaRigaStato();
    m_primoFuoco = cboAnno;
    SuggerimentoPulsante(cmdMenu[0], StatusBar, QStringLiteral("Memorizza gli indici"));
    SuggerimentoPulsante(cmdMenu[2], StatusBar, QStringLiteral("Chiude la finestra corrente"));
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(griglia, 1);
    corpo->addSpacing(12);
    corpo->addLayout(pulsanti);
    auto *l = new QVBoxLayout(this);
    l->addLayout(corpo, 1);
    l->addWidget(StatusBar);

    connect(cboAnno, &QComboBox::currentIndexChanged, this, &AggIndiciISTAT::ScegliAnno);
    connect(cmdMenu[0], &QPushButton::clicked, this, &AggIndiciISTAT::Registra);
    connect(cmdMenu[2], &QPushButton::clicked, this, [this] { ChiudiFinestra(*this); });

    QList<int> memorizzati;
    Esegui([&] { memorizzati = AnniSerie(m_g.dbArchivio, m_serie); });
    const QList<int> anni = AnniEditor(m_serie, memorizzati, annoCorrente);
    {
        // Signals are held back while the list fills: the first item added would become current
        // and start ScegliAnno, with a database read, before the wanted year is selected. The call
        // after this block does that work once.
        const QSignalBlocker b(cboAnno);
        for (int a : anni)
            cboAnno->addItem(QString::number(a), a);
        const int i = cboAnno->findData(annoCorrente);
        // Without the current year in the list the first entry is chosen; an empty list gets -1,
        // which annoScelto turns into 0.
        cboAnno->setCurrentIndex(i >= 0 ? i : (anni.isEmpty() ? -1 : 0));
    }
    ScegliAnno();
}

int AggIndiciISTAT::annoScelto() const { return cboAnno->currentIndex() >= 0 ? cboAnno->currentData().toInt() : 0; }

// There are three cases: no year empties the fields and disables Registra, a read-only year shows
// its values locked, and an editable year shows them open with Registra enabled.
void AggIndiciISTAT::ScegliAnno()
{
    const int anno = annoScelto();
    std::optional<MesiIndice> valori;
    if (anno)
        Esegui([&] { valori = LeggiAnnoIndici(m_g.dbArchivio, m_serie, anno); });
    const bool modificabile = anno && AnnoModificabile(m_serie, anno);
    for (int i = 0; i < 12; ++i) {
        // A year the series lacks shows nothing published yet.
        txtMese[i]->impostaValore(anno ? std::optional<double>(valori ? (*valori)[size_t(i)] : 0.0) : std::nullopt);
        txtMese[i]->impostaBloccato(anno && !modificabile);
    }
    cmdMenu[0]->setEnabled(modificabile);
}

void AggIndiciISTAT::Registra()
{
    // The year is tested again although the button is disabled for a read-only one, because this
    // method is public and can be called without the button.
    const int anno = annoScelto();
    if (!anno || !AnnoModificabile(m_serie, anno))
        return;
    // An index that does not fit is refused with the reason, never saved as 0.
    if (!campi::VerificaNumeri(this))
        return;
    MesiIndice valori{};
    // An empty field is stored as 0, the same value that stands for a month not yet published.
    for (int i = 0; i < 12; ++i)
        valori[size_t(i)] = txtMese[i]->valore().value_or(0.0);
    // When the write fails the window stays open, so the typed values are still there for another
    // try.
    if (Esegui([&] { RegistraAnnoIndici(m_g.dbArchivio, m_serie, anno, valori); }))
        ChiudiFinestra(*this);
}

} // namespace rate_tables
