#include "case_form/ui/GrigliaMovimenti.h"

#include "case_form/ui/CampiNumerici.h"
#include "case_form/ui/Risposte.h"

#include "schedules/ui/CampoData.h"

#include "foundation/db/Database.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>

#include <optional>
#include <utility>

namespace case_form {

// ---- delegate ---------------------------------------------------------------------------------------

class DelegatoMovimenti : public QStyledItemDelegate
{
public:
    explicit DelegatoMovimenti(GrigliaMovimenti *griglia) : QStyledItemDelegate(griglia), m_griglia(griglia) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int colonna = index.column() + 1;
        switch (colonna) {
        case kColData: {
            // The text is selected by setEditorData, before the key that opened the editor.
            auto *e = new campi::CampoData(parent);
            e->setObjectName(QStringLiteral("editorData"));
            e->impostaSelezionaAlFuoco(false);
            // Enter is the grid's: it confirms the cell and moves on.
            e->bInvioSegue = false;
            return e;
        }
        case kColTipo:
        case kColValuta:
        case kColImputazione: {
            auto *e = new QComboBox(parent);
            e->setObjectName(QStringLiteral("editorVoci"));
            e->addItems(index.data(MovimentiModel::RuoloVoci).toStringList());
            // A pick is the answer: the cell takes it at once.
            auto *self = const_cast<DelegatoMovimenti *>(this);
            QObject::connect(e, &QComboBox::activated, self, [self, e] { Q_EMIT self->commitData(e); });
            return e;
        }
        case kColImporto: {
            auto *e = new QLineEdit(parent);
            e->setObjectName(QStringLiteral("editorImporto"));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // No minus: the sign of an amount follows its kind.
            // No length limit: an amount too large is refused with the reason, never cut.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
            return e;
        }
        case kColTassoCred:
        case kColTassoDeb: {
            auto *e = new QLineEdit(parent);
            e->setObjectName(QStringLiteral("editorTasso"));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // As the amount: a rate the cell cannot hold is refused with the reason, never cut.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*([,.][0-9]*)?")), e));
            return e;
        }
        case kColCausale: {
            auto *e = new QLineEdit(parent);
            e->setObjectName(QStringLiteral("editorCausale"));
            e->setMaxLength(255);
            return e;
        }
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString testo = index.data(Qt::EditRole).toString();
        if (auto *c = qobject_cast<QComboBox *>(editor)) {
            const int i = c->findText(testo);
            c->setCurrentIndex(i >= 0 ? i : 0);
            return;
        }
        if (auto *l = qobject_cast<QLineEdit *>(editor)) {
            l->setText(testo);
            l->selectAll();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const int colonna = index.column() + 1;
        QString testo;
        if (auto *c = qobject_cast<QComboBox *>(editor))
            testo = c->currentText();
        else if (auto *d = qobject_cast<campi::CampoData *>(editor))
            testo = d->vuoto() ? QString() : d->text();
        else if (auto *l = qobject_cast<QLineEdit *>(editor))
            testo = l->text();
        if (colonna == kColData) {
            m_griglia->DataDigitata(index, testo);
            return;
        }
        if (index.data(Qt::EditRole).toString() == testo && colonna != kColTassoCred && colonna != kColTassoDeb)
            return;
        if (const std::optional<QString> motivo = m_griglia->modello().MotivoRifiuto(colonna, index.row() + 1, testo)) {
            m_griglia->ValoreRifiutato(index, *motivo, testo);
            return;
        }
        if (const std::optional<QString> domanda = m_griglia->modello().DomandaTasso(colonna, index.row() + 1, testo)) {
            m_griglia->TassoDaConfermare(index, *domanda, testo);
            return;
        }
        if (!model->setData(index, testo, Qt::EditRole)) {
            desktop::current().beep();
            return;
        }
        Q_EMIT m_griglia->modificata();
        if (colonna == kColTassoCred || colonna == kColTassoDeb)
            m_griglia->TassoDigitato(index);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() + 1 != kColCanc) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionButton b;
        b.rect = option.rect.adjusted(2, 1, -2, -1);
        b.text = kTestoCanc;
        b.state = QStyle::State_Raised;
        b.palette = option.palette;
        if (index.data(MovimentiModel::RuoloPulsanteAttivo).toBool())
            b.state |= QStyle::State_Enabled;
        else
            b.palette.setCurrentColorGroup(QPalette::Disabled);
        if (option.state & QStyle::State_HasFocus)
            b.state |= QStyle::State_HasFocus;
        const QWidget *w = option.widget;
        (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &b, painter, w);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (index.column() + 1 == kColCanc && event->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->button() == Qt::LeftButton && option.rect.contains(m->position().toPoint())
                && index.data(MovimentiModel::RuoloPulsanteAttivo).toBool()) {
                const int riga = index.row() + 1;
                QTimer::singleShot(0, m_griglia, [g = m_griglia, riga] { g->EliminaRigaMovimento(riga); });
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    bool eventFilter(QObject *editor, QEvent *event) override
    {
        // Ctrl+Tab from an open cell: the cell is closed as when it loses the focus, and the key
        // goes on to the window's tabs instead of moving to the next cell.
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (k->modifiers() & Qt::ControlModifier)) {
                auto *w = static_cast<QWidget *>(editor);
                Q_EMIT commitData(w);
                Q_EMIT closeEditor(w, QAbstractItemDelegate::NoHint);
                QKeyEvent avanti(k->type(), k->key(), k->modifiers(), k->text());
                QCoreApplication::sendEvent(m_griglia, &avanti);
                return true;
            }
        }
        // The calendar of a date cell (Ctrl+F2) takes the focus from its window: the cell stays
        // open to take the day picked, instead of closing under the calendar.
        if (event->type() == QEvent::FocusOut && qobject_cast<campi::CampoData *>(editor)
            && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(MovimentiModel::RuoloGrassetto).toBool())
            option->font.setBold(true);
        // A locked cell of a movement looks locked.
        const int colonna = index.column() + 1;
        if (index.row() > 0 && !(index.flags() & Qt::ItemIsEditable)
            && (colonna == kColImputazione || colonna == kColTassoCred || colonna == kColTassoDeb))
            option->backgroundBrush = QColor(0xEE, 0xEE, 0xEE);
    }

private:
    GrigliaMovimenti *m_griglia;
};

// ---- grid --------------------------------------------------------------------------------------------

GrigliaMovimenti::GrigliaMovimenti(MovimentiModel &model, QWidget *parent)
    : QTableView(parent), m_model(model), m_delegato(new DelegatoMovimenti(this))
{
    setObjectName(QStringLiteral("grdInserimenti"));
    setModel(&m_model);
    setItemDelegate(m_delegato);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto contatori = [this] { Q_EMIT contatoriDaAggiornare(); };
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, contatori);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, contatori);
    connect(&m_model, &QAbstractItemModel::modelReset, this, contatori);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, contatori);
    connect(&m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
        // The counters follow the kind and the amount of a row.
        if (a.column() <= kColImporto - 1 && b.column() >= kColTipo - 1)
            Q_EMIT contatoriDaAggiornare();
    });
}

void GrigliaMovimenti::ImpostaModoInserimento(ModoInserimento modo, int mesi)
{
    m_modo = modo;
    m_mesi = mesi;
}

void GrigliaMovimenti::ImpostaCellaAttiva(int riga, int colonna)
{
    const QModelIndex i = m_model.index(riga - 1, colonna - 1);
    if (!i.isValid())
        return;
    m_interno = true;
    setCurrentIndex(i);
    m_interno = false;
    scrollTo(i);
}

bool GrigliaMovimenti::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A click on the current cell opens it at once: waiting out a possible double click would
    // hand the keys typed meanwhile to the view instead of the cell.
    if (trigger != SelectedClicked)
        return QTableView::edit(index, trigger, event);
    const bool aperta = QTableView::edit(index, EditKeyPressed, event);
    m_apertaDalClic = aperta && state() == EditingState;
    return aperta;
}

void GrigliaMovimenti::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (current != m_causaleConfermata)
        m_causaleConfermata = QPersistentModelIndex();
    if (m_interno || !current.isValid()) {
        QTableView::currentChanged(current, previous);
        return;
    }
    const int rigaDa = previous.isValid() ? previous.row() + 1 : 0;
    const int colonnaDa = previous.isValid() ? previous.column() + 1 : 0;
    const int rigaA = current.row() + 1;
    const int colonnaA = current.column() + 1;
    if (rigaDa != rigaA) {
        m_model.CompletaTassiRiga(rigaDa);
        // The row left is checked when the user leaves it by a click or an arrow key; Tab and
        // Enter go on to the next row, and the last row is checked when a row is added.
        const std::optional<QString> messaggio
            = m_clic || m_freccia ? m_model.ControlloRiga(rigaDa, rigaA) : std::nullopt;
        if (messaggio) {
            QTableView::currentChanged(current, previous);
            m_clic = false;
            // The cursor goes back to the row left, once the move under way has ended.
            const QPersistentModelIndex torna(previous);
            QTimer::singleShot(0, this, [this, torna, testo = *messaggio] {
                const TastiAnticipatiScartati scarta;
                MsgAttenzione(testo);
                if (torna.isValid())
                    ImpostaCellaAttiva(torna.row() + 1, torna.column() + 1);
            });
            return;
        }
    }
    m_model.EntraCella(colonnaDa, rigaDa, colonnaA, rigaA);
    QTableView::currentChanged(current, previous);
}

std::optional<QString> GrigliaMovimenti::clicRifiutato(const QMouseEvent &e)
{
    const QModelIndex cliccata = indexAt(e.position().toPoint());
    const int rigaDa = currentIndex().isValid() ? currentIndex().row() + 1 : 0;
    if (!cliccata.isValid() || rigaDa == 0 || cliccata.row() + 1 == rigaDa)
        return std::nullopt;
    m_model.CompletaTassiRiga(rigaDa);
    return m_model.ControlloRiga(rigaDa, cliccata.row() + 1);
}

void GrigliaMovimenti::mousePressEvent(QMouseEvent *e)
{
    // A click that may not leave its row is refused before the view moves: keys typed right
    // after it would otherwise open the clicked cell before the cursor goes back.
    if (const std::optional<QString> messaggio = clicRifiutato(*e)) {
        e->accept();
        QTimer::singleShot(0, this, [testo = *messaggio] {
            const TastiAnticipatiScartati scarta;
            MsgAttenzione(testo);
        });
        return;
    }
    m_clic = true;
    QTableView::mousePressEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    // A refused row check (m_clic cleared) leaves everything else as it was.
    if (m_clic && i.isValid())
        m_model.ClicCella(i.row() + 1);
    m_clic = false;
}

void GrigliaMovimenti::mouseReleaseEvent(QMouseEvent *e)
{
    m_apertaDalClic = false;
    QTableView::mouseReleaseEvent(e);
    // The view ends the click by leaving the editing state, though the cell it opened stays open.
    if (m_apertaDalClic)
        setState(EditingState);
    m_apertaDalClic = false;
}

void GrigliaMovimenti::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second click of a refused double click: its first one already said why.
    if (clicRifiutato(*e)) {
        e->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(e);
}

void GrigliaMovimenti::keyPressEvent(QKeyEvent *e)
{
    const bool freccia = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left
                         || e->key() == Qt::Key_Right;
    if (state() == QAbstractItemView::EditingState) {
        // An arrow the open cell does not take moves the cursor: a row left that way is checked.
        m_freccia = freccia;
        QTableView::keyPressEvent(e);
        m_freccia = false;
        return;
    }
    const QModelIndex i = currentIndex();
    const int colonna = i.isValid() ? i.column() + 1 : 0;
    const int riga = i.isValid() ? i.row() + 1 : 0;
    const bool senzaTasti = (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0;
    // Ctrl+Tab belongs to the window's tabs, not to the cells.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier)) {
        e->ignore();
        return;
    }
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        m_causaleConfermata = QPersistentModelIndex();
    switch (e->key()) {
    case Qt::Key_Delete:
        if (i.isValid() && m_model.CancellaCella(colonna, riga))
            Q_EMIT modificata();
        else if (i.isValid())
            desktop::current().beep();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (senzaTasti) {
            const bool invio = e->key() != Qt::Key_Tab;
            if (invio && colonna == kColCausale && m_causaleConfermata != i) {
                // The first Enter confirms the Causale, typed or empty, where it stands; the
                // second goes on to the next row, as the help line says.
                m_causaleConfermata = i;
                return;
            }
            if (invio && dataMancante(i)) {
                desktop::current().beep();
                return;
            }
            avanti(invio);
            return;
        }
        break;
    case Qt::Key_Backtab:
        indietro();
        return;
    case Qt::Key_Down:
        if (senzaTasti && riga == m_model.NumeroRighe()) {
            AggiungiRigaMovimento(true);
            return;
        }
        break;
    case Qt::Key_Up:
        if (senzaTasti && riga == 1) {
            AggiungiRigaMovimento(false);
            return;
        }
        break;
    case Qt::Key_Space:
        if (colonna == kColCanc) {
            EliminaRigaMovimento(riga);
            return;
        }
        break;
    default:
        break;
    }
    m_freccia = freccia;
    QTableView::keyPressEvent(e);
    m_freccia = false;
}

void GrigliaMovimenti::keyReleaseEvent(QKeyEvent *e)
{
    QTableView::keyReleaseEvent(e);
    if (e->key() == Qt::Key_Up && state() != QAbstractItemView::EditingState) {
        const QModelIndex i = currentIndex();
        if (i.isValid() && m_model.FrecciaSu(i.row() + 1))
            ImpostaCellaAttiva(m_model.NumeroRighe(), i.column() + 1);
    }
}

void GrigliaMovimenti::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A refused value keeps the cursor on its cell.
    if (std::exchange(m_valoreRifiutato, false))
        hint = QAbstractItemDelegate::NoHint;
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        avanti(false);
        break;
    case QAbstractItemDelegate::SubmitModelCache: {
        // Enter: the Causale typed is confirmed where it stands, so that Enter again opens the
        // next row; an empty date stays to be typed; every other cell moves on.
        const QModelIndex i = currentIndex();
        const bool causale = i.column() + 1 == kColCausale;
        const auto *data = qobject_cast<campi::CampoData *>(editor);
        const bool dataVuota = data && data->vuoto() && dataMancante(i);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (causale)
            m_causaleConfermata = i;
        else if (dataVuota)
            desktop::current().beep();
        else
            avanti(true);
        break;
    }
    case QAbstractItemDelegate::EditPreviousItem:
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        indietro();
        break;
    default:
        QTableView::closeEditor(editor, hint);
    }
}

void GrigliaMovimenti::avanti(bool invio)
{
    const QModelIndex i = currentIndex();
    if (!i.isValid()) {
        setCurrentIndex(m_model.index(0, 0));
        return;
    }
    int r = i.row(), c = i.column() + 1;
    // Enter never lands on "Canc": from the Causale it goes on to the next row.
    if (c >= m_model.columnCount() || (invio && c + 1 >= kColCanc)) {
        c = 0;
        ++r;
    }
    if (r >= m_model.rowCount()) {
        AggiungiRigaMovimento(true);
        return;
    }
    setCurrentIndex(m_model.index(r, oltreBloccate(r, i.row() == r ? i.column() : -1, c, 1)));
}

int GrigliaMovimenti::oltreBloccate(int r, int da, int c, int passo)
{
    // A greyed cell takes no keys: the walk goes past it, so that what is typed next reaches the
    // next cell that takes it. The cell is entered all the same, to take its rate.
    auto grigia = [&](int col) {
        const int colonna = col + 1;
        return r > 0 && (colonna == kColImputazione || colonna == kColTassoCred || colonna == kColTassoDeb)
               && !(m_model.index(r, col).flags() & Qt::ItemIsEditable);
    };
    while (grigia(c)) {
        m_model.EntraCella(da + 1, r + 1, c + 1, r + 1);
        da = c;
        c += passo;
    }
    return c;
}

bool GrigliaMovimenti::dataMancante(const QModelIndex &i) const
{
    return i.isValid() && i.column() + 1 == kColData && i.row() > 0 && m_model.Riga(i.row() + 1).data.isEmpty();
}

void GrigliaMovimenti::indietro()
{
    const QModelIndex i = currentIndex();
    if (!i.isValid() || (i.row() == 0 && i.column() == 0)) {
        AggiungiRigaMovimento(false);
        return;
    }
    int r = i.row(), c = i.column() - 1;
    if (c < 0) {
        c = m_model.columnCount() - 1;
        --r;
    }
    setCurrentIndex(m_model.index(r, oltreBloccate(r, i.row() == r ? i.column() : -1, c, -1)));
}

void GrigliaMovimenti::AggiungiRigaMovimento(bool avanti)
{
    const QModelIndex i = currentIndex();
    const QPersistentModelIndex seguita(i);
    int attiva = i.isValid() ? i.row() + 1 : m_model.NumeroRighe();
    EsitoGriglia e = m_model.AggiungiRigaMovimento(avanti, attiva, m_modo, m_mesi);
    std::optional<TastiAnticipatiScartati> scarta;
    if (e.tipo == EsitoGriglia::Tipo::DomandaDataFinale || e.tipo == EsitoGriglia::Tipo::Rifiutato) {
        scarta.emplace();
        // The drain lets pending work run, which may move or remove rows: the row the user was
        // on is followed, and the step is asked of the model again on the rows as they now are.
        if (i.isValid() && !seguita.isValid())
            return;
        attiva = seguita.isValid() ? seguita.row() + 1 : m_model.NumeroRighe();
        e = m_model.AggiungiRigaMovimento(avanti, attiva, m_modo, m_mesi);
    }
    if (e.tipo == EsitoGriglia::Tipo::DomandaDataFinale) {
        if (!DomandaSiNo(e.testo, this))
            return;
        if (m_azioni.CorreggiDataFinale)
            m_azioni.CorreggiDataFinale(e.data);
        e = m_model.AggiungiRigaMovimento(avanti, attiva, m_modo, m_mesi, true);
    }
    switch (e.tipo) {
    case EsitoGriglia::Tipo::Segnale:
        desktop::current().beep();
        break;
    case EsitoGriglia::Tipo::Calcolo:
        Q_EMIT calcoloRichiesto();
        break;
    case EsitoGriglia::Tipo::Rifiutato:
        MsgAttenzione(e.testo);
        break;
    case EsitoGriglia::Tipo::Accettato:
        ImpostaCellaAttiva(e.riga, e.colonna);
        Q_EMIT contatoriDaAggiornare();
        // The assisted entry's row is a movement; a free row is empty until typed.
        if (m_modo == ModoInserimento::Facilitato)
            Q_EMIT modificata();
        break;
    case EsitoGriglia::Tipo::DomandaDataFinale:
        break;
    }
}

void GrigliaMovimenti::EliminaRigaMovimento(int riga)
{
    if (riga < 2 || riga > m_model.NumeroRighe()) {
        desktop::current().beep();
        return;
    }
    // The drain before the question lets pending work run, which may move or remove rows: the
    // row is followed by its index and read again once the user has answered.
    const QPersistentModelIndex scelta(m_model.index(riga - 1, 0));
    const TastiAnticipatiScartati scarta;
    if (!scelta.isValid() || scelta.row() < 1)
        return;
    selectionModel()->select(QItemSelection(m_model.index(scelta.row(), 0), m_model.index(scelta.row(), kColImputazione - 1)),
                             QItemSelectionModel::ClearAndSelect);
    const bool si = DomandaSiNo(TestoDomandaEliminazione(), this);
    clearSelection();
    if (!si || !scelta.isValid() || scelta.row() < 1)
        return;
    m_model.EliminaRigaMovimento(scelta.row() + 1);
    Q_EMIT contatoriDaAggiornare();
    Q_EMIT modificata();
}

void GrigliaMovimenti::DataDigitata(const QModelIndex &indice, const QString &testo)
{
    const int riga = indice.row() + 1;
    const QString prima = m_model.Riga(riga).data;
    const EsitoGriglia e = m_model.ScriviData(riga, testo);
    const QPersistentModelIndex cella(indice);
    switch (e.tipo) {
    case EsitoGriglia::Tipo::Accettato:
        if (m_model.Riga(riga).data != prima)
            Q_EMIT modificata();
        if (!e.avvisi.isEmpty())
            QTimer::singleShot(0, this, [this, avvisi = e.avvisi] {
                const TastiAnticipatiScartati scarta;
                mostraAvvisi(avvisi);
            });
        break;
    case EsitoGriglia::Tipo::Rifiutato:
        QTimer::singleShot(0, this, [this, cella, testo = e.testo] {
            const TastiAnticipatiScartati scarta;
            rifiutaData(cella, testo);
        });
        break;
    case EsitoGriglia::Tipo::DomandaDataFinale:
        // Asked once the editor has closed; the date is written only after the answer.
        QTimer::singleShot(0, this, [this, cella, e, testo] {
            if (!cella.isValid())
                return;
            // Typed on after the Tab that raised it, the next cells' keys must not answer it.
            const TastiAnticipatiScartati scarta;
            if (!DomandaSiNo(e.testo, this)) {
                rifiutaData(cella, QString());
                return;
            }
            if (m_azioni.CorreggiDataFinale)
                m_azioni.CorreggiDataFinale(e.data);
            const EsitoGriglia confermata = m_model.ScriviData(cella.row() + 1, testo, true);
            Q_EMIT modificata();
            const QModelIndex attiva = currentIndex();
            if (attiva.isValid())
                m_model.EntraCella(0, 0, attiva.column() + 1, attiva.row() + 1);
            mostraAvvisi(confermata.avvisi);
        });
        break;
    default:
        desktop::current().beep();
    }
}

void GrigliaMovimenti::ValoreRifiutato(const QModelIndex &indice, const QString &motivo, const QString &testo)
{
    // Told once the editor has closed; the cell keeps its value and opens again on what was typed.
    m_valoreRifiutato = true;
    const QPersistentModelIndex cella(indice);
    QTimer::singleShot(0, this, [this, cella, motivo, testo] {
        const TastiAnticipatiScartati scarta;
        MsgAttenzione(motivo);
        riapriSu(cella, testo);
    });
}

void GrigliaMovimenti::riapriSu(const QPersistentModelIndex &cella, const QString &testo)
{
    if (!cella.isValid())
        return;
    ImpostaCellaAttiva(cella.row() + 1, cella.column() + 1);
    edit(cella);
    // The window may not be active again yet once the box has gone: the editor is found among
    // the viewport's own, not as the application's focus.
    for (QLineEdit *e : viewport()->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        if (e->isVisible())
            e->setText(testo);
}

void GrigliaMovimenti::TassoDaConfermare(const QModelIndex &indice, const QString &domanda, const QString &testo)
{
    // Asked once the editor has closed; the cursor stays on the cell. "Sì" writes the rate as
    // typed, "No" opens the cell again on it for correction.
    m_valoreRifiutato = true;
    const QPersistentModelIndex cella(indice);
    QTimer::singleShot(0, this, [this, cella, domanda, testo] {
        bool si = false;
        {
            const TastiAnticipatiScartati scarta;
            si = MsgDomandaSiNo(domanda, false, window());
        }
        if (!si) {
            riapriSu(cella, testo);
            return;
        }
        if (!cella.isValid())
            return;
        ImpostaCellaAttiva(cella.row() + 1, cella.column() + 1);
        if (!m_model.setData(cella, testo, Qt::EditRole)) {
            desktop::current().beep();
            return;
        }
        Q_EMIT modificata();
        TassoDigitato(cella);
    });
}

void GrigliaMovimenti::rifiutaData(const QModelIndex &indice, const QString &messaggio)
{
    if (!indice.isValid())
        return;
    if (!messaggio.isEmpty())
        MsgAttenzione(messaggio);
    m_model.RifiutaData(indice.row() + 1);
    ImpostaCellaAttiva(indice.row() + 1, kColData);
    edit(m_model.index(indice.row(), kColData - 1));
}

void GrigliaMovimenti::mostraAvvisi(const QStringList &avvisi)
{
    for (const QString &a : avvisi)
        InformazioneAttenzione(a, this);
}

void GrigliaMovimenti::TassoDigitato(const QModelIndex &indice)
{
    // The typed rate becomes the rate in force for the rows after it: the grid goes into the
    // ledger, which the rates of the rows are read from; the cursor stays on the rate.
    const QPersistentModelIndex cella(indice);
    QTimer::singleShot(0, this, [this, cella] {
        scriviMovimenti();
        if (cella.isValid())
            ImpostaCellaAttiva(cella.row() + 1, cella.column() + 1);
    });
}

void GrigliaMovimenti::scriviMovimenti()
{
    if (!m_azioni.ScriviMovimenti)
        return;
    try {
        m_azioni.ScriviMovimenti(m_model);
    } catch (const db::Error &e) {
        MsgErrore(e.message());
    } catch (const std::exception &e) {
        MsgErrore(QString::fromUtf8(e.what()));
    }
}

void GrigliaMovimenti::AdattaColonne()
{
    static constexpr double quote[] = {0.0876289, 0.1108247, 0.0734536, 0.1095361,
                                       0.1134021, 0.0824742, 0.0824742, 0.2087629};
    const int w = viewport()->width();
    int usata = 0;
    for (int c = 0; c < 8; ++c) {
        const int x = int(w * quote[c]);
        setColumnWidth(c, x);
        usata += x;
    }
    setColumnWidth(kColCanc - 1, std::max(48, w - usata));
}

void GrigliaMovimenti::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    AdattaColonne();
}

void GrigliaMovimenti::focusInEvent(QFocusEvent *e)
{
    QTableView::focusInEvent(e);
    if (state() != QAbstractItemView::EditingState)
        return;
    // Back from another window (the calendar of a date cell) the window gives the focus to the
    // grid, not to the cell left open: the typing goes on in the cell.
    for (QWidget *editor : viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (editor->isVisible() && editor->isEnabled() && editor->focusPolicy() != Qt::NoFocus) {
            editor->setFocus(e->reason());
            return;
        }
    }
}

} // namespace case_form
