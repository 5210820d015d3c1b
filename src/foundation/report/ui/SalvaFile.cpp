#include "foundation/report/ui/SalvaFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

namespace {

// Selects the whole name when the field takes the focus, after the click that gave it.
class CampoNome : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

} // namespace

SalvaFile::SalvaFile(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Salva"));
    setModal(true);

    m_txtFile = new CampoNome(this);
    m_txtFile->setObjectName(QStringLiteral("txtFile"));
    // Letters, digits, blank, "_" and "-": a dot or a path separator cannot even be pasted.
    m_txtFile->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9 _-]*")), m_txtFile));

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_dir1 = new QTreeView(this);
    m_dir1->setObjectName(QStringLiteral("Dir1"));
    m_dir1->setModel(m_model);
    m_dir1->setHeaderHidden(true);
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_dir1->hideColumn(c);
    // The list fills in folder by folder after the dialog opens, pushing the chosen folder out of
    // sight: it is brought back whenever rows arrive or are sorted, until the user moves in the list.
    auto richiama = [this] {
        if (!m_percorsoMostrato.isEmpty())
            QTimer::singleShot(0, this, &SalvaFile::mostraPercorso);
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, richiama);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, richiama);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, richiama);
    connect(m_dir1, &QTreeView::pressed, this, [this] { m_percorsoMostrato.clear(); });

    m_drive1 = new QComboBox(this);
    m_drive1->setObjectName(QStringLiteral("Drive1"));
    m_drive1->addItem(QDir::homePath());
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && m_drive1->findText(volume.rootPath()) < 0)
            m_drive1->addItem(volume.rootPath());
    connect(m_drive1, &QComboBox::activated, this,
            [this](int index) { impostaPercorso(m_drive1->itemText(index)); });

    auto *conferma = new QPushButton(QStringLiteral("&Conferma"), this);
    conferma->setObjectName(QStringLiteral("cmdMenu0"));
    conferma->setAutoDefault(false);
    auto *annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdMenu1"));
    annulla->setAutoDefault(false);
    connect(conferma, &QPushButton::clicked, this, &SalvaFile::conferma);
    connect(annulla, &QPushButton::clicked, this, &SalvaFile::annulla);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Nome del file"), this), 0, 0);
    grid->addWidget(m_txtFile, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Directory"), this), 2, 0);
    grid->addWidget(m_dir1, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Unità"), this), 4, 0);
    grid->addWidget(m_drive1, 5, 0, 1, 2);
    grid->addWidget(conferma, 6, 0);
    grid->addWidget(annulla, 6, 1);

    // Key preview: Esc, F1 and the function keys act whichever control has the focus (the name
    // field takes its key releases for itself).
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool SalvaFile::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Wheel && watched == m_dir1->viewport())
        || (event->type() == QEvent::KeyPress && watched == m_dir1))
        m_percorsoMostrato.clear(); // the user moves in the list himself
    if (event->type() == QEvent::KeyPress && watched != this) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F1) {
            keyPressEvent(key);
            return true;
        }
        // Enter in the name confirms it, as the user expects of a save dialog.
        if (watched == m_txtFile && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            conferma();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        // Once per key: where it happened, not again as it travels up to the dialog.
        QWidget *focus = QApplication::focusWidget();
        const bool here = watched == focus || (watched == this && (!focus || focus == this));
        auto *key = static_cast<QKeyEvent *>(event);
        if (here && !key->isAutoRepeat() && tastiFunzione)
            tastiFunzione(*this, *key);
    }
    return QDialog::eventFilter(watched, event);
}

QString SalvaFile::percorsoCorrente() const
{
    const QModelIndex index = m_dir1->currentIndex();
    return index.isValid() ? m_model->filePath(index) : QDir::homePath();
}

void SalvaFile::impostaPercorso(const QString &path)
{
    // A folder that is not there: the nearest one above it that is.
    QDir dir(QDir::cleanPath(path));
    while (!dir.exists() && !dir.isRoot())
        if (!dir.cdUp())
            break;
    const QModelIndex index = m_model->index(dir.absolutePath());
    if (index.isValid()) {
        m_percorsoMostrato = dir.absolutePath();
        m_dir1->setCurrentIndex(index);
        m_dir1->expand(index);
        mostraPercorso();
    }
    const int drive = m_drive1->findText(QStorageInfo(dir.absolutePath()).rootPath());
    if (drive >= 0)
        m_drive1->setCurrentIndex(drive);
}

void SalvaFile::mostraPercorso()
{
    if (m_percorsoMostrato.isEmpty())
        return;
    const QModelIndex index = m_model->index(m_percorsoMostrato);
    if (index.isValid())
        m_dir1->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void SalvaFile::showEvent(QShowEvent *event)
{
    if (!m_opened) {
        m_opened = true;
        m_txtFile->setText(strNomeFileSuggerito);
        if (!strPercorsoIniziale.isEmpty())
            impostaPercorso(strPercorsoIniziale);
        const bool stored = caricaPosizione && caricaPosizione(*this);
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!stored && screen) {
            const QRect s = screen->availableGeometry();
            resize(int(s.width() * 0.5), int(s.height() * 0.533));
            // Centred, 815 twips (at 15 twips a pixel) above the middle.
            move(s.x() + (s.width() - width()) / 2,
                 std::max(s.y(), s.y() + (s.height() - height()) / 2 - 815 / 15));
        }
        m_txtFile->setFocus();
    }
    QDialog::showEvent(event);
}

void SalvaFile::conferma()
{
    const QString name = m_txtFile->text();
    if (name.isEmpty()) {
        avvisa(QStringLiteral("E' necessario specificare il nome del file"));
        m_txtFile->setFocus();
        return;
    }
    QString folder = percorsoCorrente();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_answer = folder + name;
    accept();
}

void SalvaFile::annulla()
{
    m_answer.clear();
    reject();
}

void SalvaFile::done(int result)
{
    if (salvaPosizione)
        salvaPosizione(*this);
    QDialog::done(result);
}

void SalvaFile::avvisa(const QString &text)
{
    if (msgAttenzione) {
        msgAttenzione(text);
        return;
    }
    QApplication::beep();
    QMessageBox::warning(this, windowTitle(), text);
}

void SalvaFile::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        annulla();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        if (mostraGuida)
            mostraGuida();
        return;
    }
    // Elsewhere Enter does nothing: only the buttons and the name field confirm.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void SalvaFile::keyReleaseEvent(QKeyEvent *event)
{
    // The function keys were passed on by eventFilter, before any control saw the release.
    QDialog::keyReleaseEvent(event);
}
