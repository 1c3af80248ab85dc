// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop/windowsystem.h"
#include "forms/main/form1.h"
#include "platform/application.h"
#include "platform/random.h"

// app, random and form1 are locals of main; destroyed in reverse order, form1 and random go before
// app, after exec returns.
int main(int argc, char* argv[])
{
    desktop::chooseWindowSystem();
    platform::Application app(argc, argv);
    platform::Random random;
    Form1 form1(random);
    form1.show();
    return app.exec();
}
