#pragma once

// Driving a stock report screen as the user does: made and shown as the
// program makes it, the report run with F5 on the grid, a column read back.

#include "report/forms/FRepoRaporFiltre.h"
#include "report/stock/forms/StokRaporEkrani.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QtTest>
#include <memory>

namespace raporfx {

// The screen made with its parameter pairs and shown.
template <class T>
std::unique_ptr<T> ekran(const QVariantList &aCiftler = {})
{
    auto form = TFRepoForm::CreateAndSetupForm<T>(nullptr, aCiftler);
    kalmora::test::showActive(form.get());
    return form;
}

// F5 on the focused grid; returns once the report ran again.
inline void raporAl(TFStokRaporEkrani &aForm)
{
    const int once = aForm.RaporSayisi();
    aForm.activateWindow();
    aForm.MasterGrid->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(aForm.MasterGrid));
    QTest::keyClick(aForm.MasterGrid, Qt::Key_F5);
    QTRY_COMPARE(aForm.RaporSayisi(), once + 1);
}

// The shown texts of a field's column, row by row.
inline QStringList sutun(TFRepoRaporFiltre &aForm, const QString &aAlan)
{
    QStringList r;
    const int k = aForm.dsMain->FindColumn(aAlan);
    for (int i = 0; i < aForm.dsMain->rowCount(); ++i)
        r << aForm.dsMain->index(i, k).data().toString();
    return r;
}

} // namespace raporfx
