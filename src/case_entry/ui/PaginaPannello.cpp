/*
 * Builds the frame shared by the panels (a head row with badge and help icon, a body that takes
 * the spare height, the instructions below) and, on top of it, the page that is a single option
 * group. The group's accessor finds the GruppoOpzioni in whatever record it is given, so Mostra
 * and Leggi work on the same field. A button's id, its place in the list of texts and the value of
 * scelta are one number, and the methods of the option page rest on that.
 */
#include "case_entry/ui/PaginaPannello.h"

#include "case_entry/StatoWizard.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace case_entry {

PaginaPannello::PaginaPannello(int indice, QWidget *parent) : QWidget(parent), m_indice(indice)
{
    setObjectName(QStringLiteral("Frame%1").arg(indice));
    auto *cornice = new QFrame(this);
    cornice->setFrameShape(QFrame::StyledPanel);
    auto *fuori = new QVBoxLayout(this);
    fuori->setContentsMargins(0, 0, 0, 0);
    fuori->addWidget(cornice);
    auto *v = new QVBoxLayout(cornice);

    auto *testa = new QHBoxLayout;
    m_numero = new QLabel(cornice);
    m_numero->setObjectName(QStringLiteral("lblNumeroPannello%1").arg(indice));
    // Panel indexes start at 0 and badges at 1: index 4 shows "n. 5". From kNumeroPannelli on, the
    // label exists but stays hidden, so numero() is valid for those pages too.
    if (indice < kNumeroPannelli) {
        m_numero->setText(QStringLiteral("  n. %1  ").arg(indice + 1));
        QFont f = m_numero->font();
        f.setBold(true);
        m_numero->setFont(f);
        QPalette p = m_numero->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        m_numero->setPalette(p);
    } else {
        m_numero->hide();
    }
    m_aiuto = new QToolButton(cornice);
    m_aiuto->setObjectName(QStringLiteral("imgHelp%1").arg(indice));
    m_aiuto->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    m_aiuto->setIconSize(QSize(22, 22));
    m_aiuto->setAutoRaise(true);
    // The icon takes no focus, so asking for help does not move it out of the box being edited.
    m_aiuto->setFocusPolicy(Qt::NoFocus);
    m_aiuto->setToolTip(QStringLiteral("Aiuto"));
    connect(m_aiuto, &QToolButton::clicked, this, [this] { Q_EMIT aiutoRichiesto(m_indice); });
    testa->addWidget(m_numero);
    testa->addStretch();
    testa->addWidget(m_aiuto);
    v->addLayout(testa);

    m_corpo = new QWidget(cornice);
    m_layoutCorpo = new QVBoxLayout(m_corpo);
    m_layoutCorpo->setContentsMargins(8, 4, 8, 4);
    v->addWidget(m_corpo, 1);
    if (indice == kPannelloFinale) {
        auto *fine = new QLabel(QStringLiteral("L'inserimento dei dati della pratica è terminato"), m_corpo);
        fine->setObjectName(QStringLiteral("lblFine"));
        fine->setAlignment(Qt::AlignCenter);
        QFont f = fine->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        fine->setFont(f);
        m_layoutCorpo->addStretch();
        m_layoutCorpo->addWidget(fine);
        m_layoutCorpo->addStretch();
        m_aiuto->hide();
    }

    m_istruzioni = new QLabel(cornice);
    m_istruzioni->setObjectName(QStringLiteral("Label%1").arg(indice));
    m_istruzioni->setWordWrap(true);
    m_istruzioni->setTextFormat(Qt::PlainText);
    m_istruzioni->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    v->addWidget(m_istruzioni);
}

QWidget *PaginaPannello::Controllo(const QString &nome) const
{
    return findChild<QWidget *>(nome);
}

PaginaOpzioni::PaginaOpzioni(int indice, const QString &domanda, const QString &nome, const QStringList &voci,
                             Gruppo gruppo, QWidget *parent)
    : PaginaPannello(indice, parent), m_nome(nome), m_gruppo(std::move(gruppo))
{
    auto *d = new QLabel(domanda, corpo());
    d->setWordWrap(true);
    QFont f = d->font();
    f.setBold(true);
    d->setFont(f);
    layoutCorpo()->addWidget(d);
    m_bottoni = new QButtonGroup(this);
    for (int i = 0; i < voci.size(); ++i) {
        auto *r = new QRadioButton(voci.at(i), corpo());
        r->setObjectName(nome + QString::number(i));
        r->installEventFilter(this);
        m_bottoni->addButton(r, i);
        m_opzioni << r;
        layoutCorpo()->addWidget(r);
    }
    // Subclasses put their own rows before this stretch, at count() - 1.
    layoutCorpo()->addStretch();
}

void PaginaOpzioni::Mostra(const IngressiPannelli &ingressi)
{
    IngressiPannelli copia = ingressi; // the accessor reaches the group of a record it may change
    const GruppoOpzioni g = m_gruppo(copia);
    // An exclusive group does not let its checked button be unchecked, so the old choice would
    // stay when scelta matches no button, as with -1. setChecked() raises no clicked(), so no
    // click handler runs from here.
    m_bottoni->setExclusive(false);
    for (int i = 0; i < m_opzioni.size(); ++i) {
        m_opzioni[i]->setChecked(g.scelta == i);
        m_opzioni[i]->setEnabled(g.abilitata(i));
    }
    m_bottoni->setExclusive(true);
}

void PaginaOpzioni::Leggi(IngressiPannelli &ingressi) const
{
    // The ids given in the constructor are the positions in voci; with nothing selected
    // checkedId() is -1, and that is what the record gets.
    m_gruppo(ingressi).scelta = m_bottoni->checkedId();
}

QWidget *PaginaOpzioni::Controllo(const QString &nome) const
{
    if (nome == m_nome) {
        if (QAbstractButton *b = m_bottoni->checkedButton())
            return b;
        // With nothing selected yet, the focus has to land somewhere in the group: on its first
        // button.
        return m_opzioni.isEmpty() ? nullptr : m_opzioni.first();
    }
    return PaginaPannello::Controllo(nome);
}

bool PaginaOpzioni::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Taken here, the key goes no further: neither the button nor a window above it sees
            // it.
            Q_EMIT invio();
            return true;
        }
    }
    return PaginaPannello::eventFilter(o, e);
}

} // namespace case_entry
