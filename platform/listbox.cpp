// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/listbox.h"

#include "desktop/accessibility.h"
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
    int at = ListCount();
    if (m_sorted) {
        // Binary search for the first line that sorts after the new one.
        int low = 0;
        while (low < at) {
            const int mid = std::midpoint(low, at);
            if (compareOrdinal(List(mid), item) <= 0)
                low = mid + 1;
            else
                at = mid;
        }
    }
    if (m_neverShown)
        m_concealedLines.insert(at, item);
    else
        insertItem(at, item);
    if (m_announcesNewLines)
        desktop::announce(this, item);
}

void ListBox::Clear()
{
    m_concealedLines.clear();
    clear();
}

QString ListBox::List(int index) const
{
    if (index < 0 || index >= ListCount())
        fatalError(QStringLiteral("Indice %1 non valido per '%2'").arg(index).arg(objectName()));
    return m_neverShown ? m_concealedLines.at(index) : item(index)->text();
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
