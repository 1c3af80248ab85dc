// SPDX-FileCopyrightText: 2026 Cifrella 6 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/entryfilter.h"

#include "game/entry.h"
#include "platform/focus.h"
#include "platform/textbox.h"

namespace forms {

void filterEntry(platform::TextBox* box, QWidget* next)
{
    if (game::isRejectedEntry(box->Text()))
        box->SetText(QString()); // runs this filter again, nested, on ""
    if (!box->Text().isEmpty())
        platform::SetFocus(next);
}

void emptyOnFocus(platform::TextBox* box)
{
    box->SetText(QString());
}

} // namespace forms
