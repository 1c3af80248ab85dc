#pragma once

#include <QListWidget>

namespace platform {

// A list box addressed by line index. A sorted list inserts each new line in
// ordinal order; an unsorted one appends. ListIndex is the selected line, or
// -1 for none.
class ListBox : public QListWidget
{
    Q_OBJECT
    Q_PROPERTY(bool sorted READ isSorted WRITE setSorted)
    // A flat single-line border on the button-face colour.
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)

public:
    explicit ListBox(QWidget* parent = nullptr);

    void AddItem(const QString& item);
    void Clear() { clear(); }
    QString List(int index) const;
    int ListCount() const { return count(); }
    int ListIndex() const;
    // Selects the line and scrolls it into view; -1 selects none.
    void SetListIndex(int index);

    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted) { m_sorted = sorted; }
    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);

Q_SIGNALS:
    // The pointer moved over the lines, with or without a button pressed.
    void MouseMove();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool m_sorted = false;
    bool m_flat = false;
};

} // namespace platform
