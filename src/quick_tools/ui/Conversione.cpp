/*
 * Converts between Lire and Euro while the user types and copies a sentence with both amounts. The
 * event filter records which amount box last took the focus; the typing handlers use that record
 * to decide whether to rewrite the other box, and Copia passes it on so that the sentence follows
 * the direction of the conversion. The same class serves as a child window or as a modal dialog,
 * and the function at the end picks between the two.
 */
#include "quick_tools/ui/Conversione.h"

#include "foundation/ui/Messaggi.h"
#include "main_window/ui/MDIMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace quick_tools;

namespace {

QLabel *titolo(const QString &testo, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    l->setFont(f);
    return l;
}

// Searches the open top-level widgets. Null means that no main window exists, and the converter
// then opens as a modal dialog.
MDIMain *finestraPrincipale()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<MDIMain *>(w))
            return m;
    return nullptr;
}

} // namespace

Conversione::Conversione(StatoGlobale &g, bool bModale, QWidget *parent)
    : FinestraRapida(g, bModale ? QStringLiteral("ConversioneModale") : QStringLiteral("Conversione"), parent)
{
    setWindowTitle(QStringLiteral("Conversione valuta"));
    // There are 1440 twips to the inch, so 815 raise the window a little over half an inch above
    // the centre.
    ImpostaPosizionePredefinita(0.55, 0.433, 815);
    m_intArgomentoGuida = 0; // Esc is the only key of its own
    // CustomizeWindowHint drops the default buttons, which leaves the title, the system menu and
    // the close button: no minimize or maximize.
    const Qt::WindowFlags cornice = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                    | Qt::WindowCloseButtonHint;
    m_flagsSottoFinestra = Qt::SubWindow | cornice;
    if (bModale)
        setWindowFlags(Qt::Dialog | cornice);
    // Inside a sub-window this is a plain child widget, which needs this setting to paint its own
    // background colour.
    setAutoFillBackground(true);
    QPalette p = palette();
    // The hexadecimal value in the note has blue first and red last: EC, C4, 7E there become 7E,
    // C4, EC here.
    p.setColor(QPalette::Window, QColor(0x7E, 0xC4, 0xEC)); // &HECC47E
    setPalette(p);

    txtLire = new CampoImporto(0, this);
    txtLire->setObjectName(QStringLiteral("txtLire"));
    txtEuro = new CampoImporto(2, this);
    txtEuro->setObjectName(QStringLiteral("txtEuro"));
    for (CampoImporto *c : {txtLire, txtEuro}) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(14.25);
        c->setFont(f);
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0.000.000.000.000.000,00")) + 16);
        c->setProperty("invioFermo", true);
        c->installEventFilter(this);
    }
    QLabel *label1 = titolo(QStringLiteral("&Lire"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setBuddy(txtLire);
    QLabel *label2 = titolo(QStringLiteral("&Euro"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setBuddy(txtEuro);
    chkLettere = new QCheckBox(QStringLiteral("Includi importo in lettere"), this);
    chkLettere->setObjectName(QStringLiteral("chkLettere"));
    chkLettere->setChecked(true);
    cmdCopia = new QPushButton(QStringLiteral("Copia negli &Appunti (clipboard)"), this);
    cmdCopia->setObjectName(QStringLiteral("cmdCopia"));
    // Buttons in a QDialog are auto-default: without this, Enter in another control could press
    // the copy command.
    cmdCopia->setAutoDefault(false);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        cmdCopia->setFont(f);
        cmdCopia->setMinimumHeight(36);
    }
    auto *label3 = new QLabel(QStringLiteral("L'utente può convertire importi da Lire ad Euro e viceversa. Scrivendo nella "
                                             "casella Lire automaticamente avviene la conversione in Euro. Scrivendo invece "
                                             "nella casella Euro l'importo viene convertito in Lire."),
                              this);
    label3->setObjectName(QStringLiteral("Label3"));
    auto *label4 = new QLabel(QStringLiteral("Il risultato della conversione può essere successivamente \"incollato\" in "
                                             "qualsiasi documento o programma. Se si è effettuata una conversione Lire > Euro "
                                             "si otterrà il testo: Lire ... (pari ad Euro ...); nel caso di conversione Euro "
                                             "> Lire il testo sarà: Euro ... (pari a Lire ...)."),
                              this);
    label4->setObjectName(QStringLiteral("Label4"));
    for (QLabel *l : {label3, label4})
        l->setWordWrap(true);

    auto *g0 = new QGridLayout;
    g0->addWidget(label1, 0, 0);
    g0->addWidget(txtLire, 0, 1);
    g0->addWidget(label2, 1, 0);
    g0->addWidget(txtEuro, 1, 1);
    g0->setColumnStretch(2, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(label3);
    v->addLayout(g0);
    v->addWidget(chkLettere);
    v->addWidget(label4);
    v->addWidget(cmdCopia);
    v->addStretch(1);

    // textEdited comes from the user's typing and not from setText, so filling the Euro box does
    // not convert back. For example, 1.936.270 Lire give 1000 Euro.
    connect(txtLire, &QLineEdit::textEdited, this, [this] {
        if (m_strCampoAttivo != CampoAttivo::Euro)
            txtEuro->setText(TestoEuroDaLire(txtLire->valore()));
    });
    // The same in the other direction: 100 Euro give 193.627 Lire. Before either box has had the
    // focus, the active field is Nessuno and both handlers convert.
    connect(txtEuro, &QLineEdit::textEdited, this, [this] {
        if (m_strCampoAttivo != CampoAttivo::Lire)
            txtLire->setText(TestoLireDaEuro(txtEuro->valore()));
    });
    connect(cmdCopia, &QPushButton::clicked, this, &Conversione::Copia);
    // Each call places its second widget after its first, so the chain has to be built from the
    // front.
    setTabOrder(txtLire, txtEuro);
    setTabOrder(txtEuro, chkLettere);
    setTabOrder(chkLettere, cmdCopia);
}

// Moving to the check box or the copy button leaves the record alone, so Copia still knows the
// last amount box used. The event goes on to the base class, which has its own work to do on it.
bool Conversione::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == txtLire)
            m_strCampoAttivo = CampoAttivo::Lire;
        else if (o == txtEuro)
            m_strCampoAttivo = CampoAttivo::Euro;
    }
    return FinestraRapida::eventFilter(o, e);
}

// Runs after the window is placed, so the size frozen here is the final one. As a child, the frame
// to freeze is the sub-window's. Focusing txtLire also makes Lire the active field through the
// event filter.
void Conversione::Caricamento()
{
    // A fixed frame: the size it opens with.
    if (QMdiSubWindow *s = sottoFinestra())
        s->setFixedSize(s->size());
    else
        setFixedSize(size());
    txtLire->setFocus(Qt::OtherFocusReason);
}

void Conversione::Copia()
{
    const std::optional<QString> frase =
        FraseConversione(txtLire->valore(), txtEuro->valore(), chkLettere->isChecked(), m_strCampoAttivo);
    if (!frase)
        return; // an amount of 0: the clipboard keeps what it holds
    // The clipboard is touched once the sentence exists, not before.
    QClipboard *appunti = QGuiApplication::clipboard();
    appunti->clear();
    appunti->setText(*frase);
}

void MostraConvertitoreQuickTools(const QString &strModo)
{
    StatoGlobale &g = Globali();
    // Failures while building or running the window end in a message instead of reaching the
    // caller.
    try {
        MDIMain *principale = finestraPrincipale();
        // The child needs an area to live in: with no main window, even "Modeless" falls through
        // to the dialog.
        if (strModo == QLatin1String("Modeless") && principale) {
            FinestraRapida::ApriFiglia(principale->mdiArea(), QStringLiteral("Conversione"),
                                       [&g] { return new Conversione(g, false); });
            return;
        }
        Conversione c(g, true, QApplication::activeWindow());
        c.EseguiModale();
    } catch (const std::exception &e) {
        MsgErrore(QString::fromUtf8(e.what()));
    }
}
