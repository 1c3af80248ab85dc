#pragma once

#include <QPushButton>

namespace platform {

// A push button that Enter presses while it has the focus, as Space does;
// the toolkit does that only for default buttons in dialogs.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CommandButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
