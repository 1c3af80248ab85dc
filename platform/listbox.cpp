#include "platform/listbox.h"

#include "platform/fatal.h"
#include "platform/text.h"

#include <numeric>

namespace platform {

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(SingleSelection);
    // Every line is one line of text: the view need not measure each one,
    // which keeps adding and selecting lines cheap in a long history.
    setUniformItemSizes(true);
    viewport()->setMouseTracking(true);
}

void ListBox::AddItem(const QString& item)
{
    if (!m_sorted) {
        addItem(item);
        return;
    }
    // Binary search for the first line that sorts after the new one.
    int low = 0;
    int high = count();
    while (low < high) {
        const int mid = std::midpoint(low, high);
        if (compareOrdinal(this->item(mid)->text(), item) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    insertItem(low, item);
}

QString ListBox::List(int index) const
{
    if (index < 0 || index >= count())
        fatalError(QStringLiteral("Indice %1 non valido per '%2'").arg(index).arg(objectName()));
    return item(index)->text();
}

int ListBox::ListIndex() const
{
    const QListWidgetItem* current = currentItem();
    return current && current->isSelected() ? currentRow() : -1;
}

void ListBox::SetListIndex(int index)
{
    if (index < -1 || index >= count())
        fatalError(QStringLiteral("Indice %1 non valido per '%2'").arg(index).arg(objectName()));
    if (index == -1) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
}

void ListBox::setFlat(bool flat)
{
    m_flat = flat;
    if (!flat)
        return;
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette pal = palette();
    pal.setBrush(QPalette::Base, pal.brush(QPalette::Button));
    setPalette(pal);
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    QListWidget::mouseMoveEvent(event);
    Q_EMIT MouseMove();
}

} // namespace platform
