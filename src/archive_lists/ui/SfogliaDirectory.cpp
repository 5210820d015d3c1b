/*
 * Lets the user pick a folder from a tree and copies it into the caller's path field.
 * QFileSystemModel reads folders in the background, so a folder cannot be shown reliably in one
 * go: ImpostaCartella() stores it in m_obiettivo, and the model's signals run mostraObiettivo()
 * again as rows arrive. The first key, click or wheel turn in the tree clears m_obiettivo and ends
 * this. The text box is filled only by the user's own pick in the tree, and "&Conferma" copies
 * that box.
 */
#include "archive_lists/ui/SfogliaDirectory.h"

#include "archive_lists/RicercaInstallazione.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QComboBox>
#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

namespace archive_lists {

SfogliaDirectory::SfogliaDirectory(const StatoGlobale &g, QLineEdit &txtPercorsoPrecedente, QWidget *parent)
    : QDialog(parent), m_campo(txtPercorsoPrecedente)
{
    setObjectName(QStringLiteral("SfogliaDirectory"));
    setWindowTitle(QStringLiteral("Directory"));
    setWindowIcon(finestre::IconaEdizione(g));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    txtDir = new QLineEdit(this);
    txtDir->setObjectName(QStringLiteral("txtDir"));
    txtDir->setReadOnly(true);
    txtDir->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(224, 224, 224); }"));
    m_modello = new QFileSystemModel(this);
    m_modello->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // Starts the model's reading. The tree is given no root index, so it begins at the model's top
    // level and not at this path.
    m_modello->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_modello);
    Dir1->setHeaderHidden(true);
    // Three widgets receive the user's input separately: the tree gets the keys, its viewport the
    // mouse and wheel, and the scroll bar its own clicks. All three must be able to end the
    // automatic scrolling.
    Dir1->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);
    Dir1->verticalScrollBar()->installEventFilter(this);
    // Column 0 holds the name; the remaining details are hidden.
    for (int c = 1; c < m_modello->columnCount(); ++c)
        Dir1->hideColumn(c);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    // The home folder comes first, and a root already in the list is not added again.
    Drive1->addItem(QDir::homePath());
    for (const QString &r : RadiciLocali())
        if (Drive1->findText(r) < 0)
            Drive1->addItem(r);
    // Rows arrive and are sorted after a folder is read: the list goes back to the folder after each.
    auto richiama = [this] {
        // The zero timer lets the model and the tree finish handling the change before the tree is
        // expanded and scrolled. The user may act in between, so mostraObiettivo() tests the
        // target again.
        if (!m_obiettivo.isEmpty())
            QTimer::singleShot(0, this, [this] { mostraObiettivo(); });
    };
    connect(m_modello, &QFileSystemModel::directoryLoaded, this, richiama);
    connect(m_modello, &QAbstractItemModel::rowsInserted, this, richiama);
    connect(m_modello, &QAbstractItemModel::layoutChanged, this, richiama);
    // activated comes only from a choice by the user, so the setCurrentIndex() further down does
    // not move the tree.
    connect(Drive1, &QComboBox::activated, this, [this](int i) { ImpostaCartella(Drive1->itemText(i)); });
    // Opening a folder in the list writes it into the box.
    connect(Dir1, &QTreeView::activated, this, [this](const QModelIndex &i) { txtDir->setText(m_modello->filePath(i)); });
    // Depending on the platform's style a single click may raise both signals; the same text is
    // then written twice, without effect.
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex &i) { txtDir->setText(m_modello->filePath(i)); });

    cmdMenu[0] = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdMenu[1] = new QPushButton(QStringLiteral("&Annulla"), this);
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        // With no default button, Enter in the tree puts the folder in the box without also
        // pressing "&Conferma" and closing the dialog.
        cmdMenu[i]->setAutoDefault(false);
    }
    connect(cmdMenu[0], &QPushButton::clicked, this, [this] {
        m_campo.setText(txtDir->text());
        accept();
    });
    connect(cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Directory"), this), 0, 0);
    grid->addWidget(txtDir, 1, 0);
    grid->addWidget(Dir1, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Unità"), this), 3, 0);
    grid->addWidget(Drive1, 4, 0);
    auto *pulsanti = new QVBoxLayout;
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[1]);
    pulsanti->addStretch(1);
    grid->addLayout(pulsanti, 1, 1, 4, 1);
    grid->setRowStretch(2, 1);
    InoltraTastiFunzione(this);
    Dir1->setFocus();

    const QString inizio = txtPercorsoPrecedente.text().trimmed();
    if (!inizio.isEmpty()) {
        // Runs from the end so that a root wins over the home folder, which is entry 0. With
        // "/home/u" and "/" listed, the path "/home/u/docs" selects "/".
        for (int i = Drive1->count() - 1; i >= 0; --i)
            if (inizio.startsWith(Drive1->itemText(i))) {
                Drive1->setCurrentIndex(i);
                break;
            }
        ImpostaCartella(inizio);
    } else {
        ImpostaCartella(QDir::currentPath());
    }
}

// Climbs one level at a time until a folder exists: if only "/a" is there, "/a/b/c" becomes "/a/b"
// and then "/a". An empty path becomes the root.
void SfogliaDirectory::ImpostaCartella(const QString &cartella)
{
    QString c = QDir::cleanPath(cartella);
    while (!c.isEmpty() && !QFileInfo(c).isDir() && c != QDir::rootPath())
        c = QFileInfo(c).path();
    m_obiettivo = c.isEmpty() ? QDir::rootPath() : c;
    mostraObiettivo();
}

void SfogliaDirectory::mostraObiettivo()
{
    if (m_obiettivo.isEmpty())
        return;
    // An invalid index leaves m_obiettivo set, so a later signal from the model can try again.
    const QModelIndex i = m_modello->index(m_obiettivo);
    if (!i.isValid())
        return;
    // The folders above it open, and the list is brought to it again each time a folder's
    // contents arrive (rows coming in above it move it down), until the user takes the list.
    for (QModelIndex su = i.parent(); su.isValid(); su = su.parent())
        Dir1->expand(su);
    // Setting the current row raises neither clicked nor activated, so the text box stays as it
    // was.
    Dir1->setCurrentIndex(i);
    Dir1->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

// Only watches: the event is passed on, so the click or key that ends the automatic scrolling
// still does its normal work.
bool SfogliaDirectory::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        m_obiettivo.clear();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

void SfogliaDirectory::showEvent(QShowEvent *e)
{
    if (!m_posizionata) {
        m_posizionata = true;
        finestre::Posiziona(*this, objectName(), 0.5, 0.5);
    }
    QDialog::showEvent(e);
}

void SfogliaDirectory::done(int r)
{
    // The position is saved on confirm and on cancel alike, while the window is still visible.
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}

// Nothing is returned: the dialog writes into the field itself, and a cancel leaves the field
// unchanged.
void ApriSfogliaDirectory(const StatoGlobale &g, QLineEdit &txtPercorsoPrecedente, QWidget *parent)
{
    SfogliaDirectory d(g, txtPercorsoPrecedente, parent);
    desktop::current().execDialog(d);
}

} // namespace archive_lists
