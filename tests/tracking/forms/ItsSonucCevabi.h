#pragma once

// The answer to the text report window "ITS Sonuç" that a notification
// opens: its text is kept, the window closed with its exit button.

#include "tests/harness/DialogGuard.h"

#include "tracking/forms/FITSSonuc2.h"

#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace kalmora::test {

// Expects the window once; aRapor gets its text.
inline void ItsSonucunuOku(TDialogAnswers &aPencereler, QString &aRapor)
{
    aPencereler.expect(QStringLiteral("ITS Sonuç"), QString(), [&aRapor](QWidget *aDialog) {
        auto *form = qobject_cast<TFITSSonuc2 *>(aDialog);
        if (!form)
            form = aDialog->findChild<TFITSSonuc2 *>();
        QVERIFY(form);
        aRapor = form->redtSonuc()->toPlainText();
        form->findChild<QPushButton *>(QStringLiteral("btnCikis"))->click();
    });
}

} // namespace kalmora::test
