#include "platform/msgbox.h"

#include <QMessageBox>

namespace platform {

void MsgBoxInformation(QWidget* owner, const QString& prompt, const QString& title)
{
    QMessageBox box(QMessageBox::Information, title, prompt, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace platform
