/*
 * Drives a grid model whose rows come from an in-memory dataset, and reads the outcome from both
 * sides. The model addresses a record by grid row and the dataset by record number, and the two
 * drift apart once the grid is sorted. Each test fills its own dataset, then opens the model on it
 * through a row source.
 */
#include "data/MemDataSet.h"
#include "data/ToolsDataSet.h"
#include "ui/GridModel.h"
#include "ui/MemDataSetRowSource.h"

#include <QTest>

using kalmora::ui::TGridModel;
using kalmora::ui::TMemDataSetRowSource;

class tst_MemDataSetRowSource : public QObject {
    Q_OBJECT

    // Ad, Adet, Tip and its caption; rows Cemre 5, Ali 9, Berk 1.
    static void fill(TMemDataSet &aDataSet)
    {
        // The order of these calls fixes the column numbers used below: 0 Ad, 1 Adet, 2 Tip, 3 the
        // caption.
        Tools::AddDataSetField(aDataSet, ftString, "Ad", false, 100);
        Tools::AddDataSetField(aDataSet, ftInteger, "Adet", false, 0);
        Tools::AddDataSetField(aDataSet, ftInteger, "Tip", false, 0);
        Tools::AddDataSetField(aDataSet, ftString, "Tip.TStokFisTipi", true, 100);
        const QList<QPair<QString, int>> rows = {{"Cemre", 5}, {"Ali", 9}, {"Berk", 1}};
        for (const auto &[ad, adet] : rows) {
            aDataSet.Append();
            aDataSet.FieldByName("Ad").SetValue(ad);
            aDataSet.FieldByName("Adet").SetValue(adet);
            aDataSet.FieldByName("Tip").SetValue(2);
            // Comes after Tip is set, because the caption is worked out from it: 2 gives
            // "Perakende Satış".
            Tools::SetDataSetCalculatedFieldValues(aDataSet);
        }
    }

private slots:
    void showsTheRecords()
    {
        // Declared before the model, so it is destroyed after the model that reads it through a
        // reference.
        TMemDataSet dataSet;
        fill(dataSet);
        TGridModel model;
        model.Open(std::make_unique<TMemDataSetRowSource>(dataSet));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.FieldValue(1, "Ad").toString(), QStringLiteral("Ali"));
        QCOMPARE(model.FieldValue(2, "Tip.TStokFisTipi").toString(), QStringLiteral("Perakende Satış"));
        QVERIFY(model.Source()->Fields().at(3).ReadOnly);
        QVERIFY(!model.Source()->Fields().at(1).ReadOnly);
    }

    // After a sort the grid's rows are no longer the dataset's: posts and
    // deletes must still reach the record the row shows.
    void editsReachTheRecordAfterASort()
    {
        TMemDataSet dataSet;
        fill(dataSet);
        TGridModel model;
        model.Open(std::make_unique<TMemDataSetRowSource>(dataSet));
        model.sort(1, Qt::DescendingOrder);   // Ali 9, Cemre 5, Berk 1
        QCOMPARE(model.FieldValue(0, "Ad").toString(), QStringLiteral("Ali"));

        model.Edit(2);
        model.SetValue(1, 7);
        QVERIFY(model.Post());
        QCOMPARE(dataSet.Value(2, 1).toInt(), 7);   // Berk
        QCOMPARE(dataSet.Value(0, 1).toInt(), 5);   // Cemre unchanged

        // Grid row 0 is record 1 here: taking the row for a record number would delete Cemre
        // instead.
        model.Delete(0);   // Ali
        QCOMPARE(dataSet.RecordCount(), 2);
        QCOMPARE(dataSet.Value(0, 0).toString(), QStringLiteral("Cemre"));
        QCOMPARE(dataSet.Value(1, 0).toString(), QStringLiteral("Berk"));

        // The new record goes to the end of the dataset; its grid row is taken from the return
        // value.
        const int row = model.Append();
        model.SetValue(0, QStringLiteral("Deniz"));
        model.SetValue(1, 3);
        QVERIFY(model.Post());
        QCOMPARE(dataSet.RecordCount(), 3);
        QCOMPARE(dataSet.Value(2, 0).toString(), QStringLiteral("Deniz"));
        QCOMPARE(model.FieldValue(row, "Ad").toString(), QStringLiteral("Deniz"));

        // With Ali gone Cemre has moved up to row 0, so the mapping must also hold after a delete
        // and an append.
        model.Edit(0);   // Cemre
        model.SetValue(1, 4);
        QVERIFY(model.Post());
        QCOMPARE(dataSet.Value(0, 1).toInt(), 4);
    }
};

QTEST_MAIN(tst_MemDataSetRowSource)
#include "tst_memdatasetrowsource.moc"
