/*
 * Builds the farewell dialog in its constructor and reports the user's choice through strAzione.
 * The header picture, the captions, the indices line and the user's name are read from the global
 * state at that moment and not refreshed later. The buttons set strAzione and then end the dialog
 * through accept() or reject(), which both arrive in done(), where the placement is stored. The
 * object name is the key of that placement, so it has to be set before Posiziona reads it.
 */
#include "main_window/ui/Chiusura.h"

#include "foundation/Preferenze.h"
#include "foundation/numeric/CodificaTesto.h"
#include "main_window/Avvio.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent owns the returned label. The default colour is an invalid QColor, which leaves the
// palette's own text colour in place.
QLabel *etichetta(const QString &testo, QWidget *parent, double punti, bool grassetto, const QColor &colore = {})
{
    auto *l = new QLabel(testo, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    l->setFont(f);
    if (colore.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, colore);
        l->setPalette(p);
    }
    return l;
}

} // namespace

Chiusura::Chiusura(StatoGlobale &g, QWidget *parent) : QDialog(parent), m_g(g)
{
    setObjectName(QStringLiteral("Chiusura"));
    setWindowIcon(finestre::IconaEdizione(g));
    setWindowTitle(g.strTitoloVersione);
    const bool u = g.bEdizioneUsura;
    auto *v = new QVBoxLayout(this);
    v->addWidget(finestre::CreaIntestazione(g, finestre::DimensioniDesktop().width(), this));
    auto *prodotto = new QLabel(u ? QStringLiteral("Velsor: un \"tocco istantaneo\" per ricavare il tasso di interesse praticato")
                                  : QStringLiteral("Velsor: un \"tocco istantaneo\" per rivalutare"),
                                this);
    prodotto->setAlignment(Qt::AlignCenter);
    QFont ft(QStringLiteral("Times New Roman"));
    ft.setPointSizeF(14.25);
    ft.setBold(true);
    ft.setItalic(true);
    prodotto->setFont(ft);
    v->addWidget(prodotto);
    v->addWidget(etichetta(QStringLiteral("Sistema informatico di consulenza giuridica"), this, 9.75, true));
    v->addWidget(etichetta(u ? QStringLiteral("CALCOLO PER RICAVARE IL TASSO DI USURA")
                             : QStringLiteral("CALCOLO DELLA RIVALUTAZIONE MONETARIA ED INTERESSI"),
                           this, 9.75, true));
    v->addWidget(etichetta(QStringLiteral("Arrivederci alla prossima utilizzazione del programma."), this, 14, false));
    // 0x800000 has 0x80 in the blue byte and nothing in green or red, hence dark blue; 0xFF0000
    // further down is full blue.
    v->addWidget(etichetta(QStringLiteral("SI CONSIGLIA DI EFFETTUARE IL SALVATAGGIO DEI DATI\nAL TERMINE DI OGNI "
                                          "SESSIONE DI LAVORO"),
                           this, 9.75, true, finestre::Colore(0x800000)));
    m_riga = new finestre::RigaIndici(this);
    // Compares the indices' date with today's; an outdated result also starts the line's blinking
    // timer.
    m_riga->Imposta(avvio::StatoIndici(DataAggiornamentoIndici(g), QDate::currentDate()));
    v->addWidget(m_riga);
    auto *cornice = new QFrame(this);
    cornice->setFrameShape(QFrame::Box);
    cornice->setFrameShadow(QFrame::Sunken);
    auto *vc = new QVBoxLayout(cornice);
    auto *utente = etichetta(QStringLiteral("UTENTE"), cornice, 9.75, true);
    utente->setObjectName(QStringLiteral("lblUtente"));
    // The name is stored encoded. With no stored name the label keeps its caption "UTENTE".
    const QString nome = g.Impostazioni()->value(QStringLiteral("Utente/Nome")).toString();
    if (!nome.isEmpty())
        utente->setText(num::DecodificaTesto(nome));
    vc->addWidget(utente);
    v->addWidget(cornice, 0, Qt::AlignHCenter);
    v->addWidget(etichetta(QStringLiteral("Uscita dal programma"), this, 9.75, true, finestre::Colore(0xFF0000)));
    auto *h = new QHBoxLayout;
    auto *conferma = new QPushButton(QStringLiteral("&Conferma chiusura"), this);
    conferma->setObjectName(QStringLiteral("cmdMenu0"));
    conferma->setDefault(true);
    auto *riprendi = new QPushButton(QStringLiteral("&Riprendi"), this);
    riprendi->setObjectName(QStringLiteral("cmdMenu1"));
    h->addStretch();
    h->addWidget(conferma);
    h->addWidget(riprendi);
    h->addStretch();
    v->addLayout(h);
    // strAzione is set before accept(), so it already holds the answer when the modal call
    // returns. Esc passes through neither lambda and leaves the initial "Annulla".
    connect(conferma, &QPushButton::clicked, this, [this] {
        strAzione = QStringLiteral("OK");
        accept();
    });
    // Esc rejects the dialog, which is what "&Riprendi" answers.
    connect(riprendi, &QPushButton::clicked, this, [this] {
        strAzione = QStringLiteral("Annulla");
        reject();
    });
    finestre::Posiziona(*this, objectName(), 0.8, 0.8);
}

// Confirming, resuming and Esc all end here. The placement is taken before QDialog::done hides the
// window.
void Chiusura::done(int r)
{
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}
