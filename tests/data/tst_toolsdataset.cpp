/*
 * Tests how a dataset gets its fields and captions: field by field, from the meta-object of a
 * gadget, or from one row of a query result. TFisParca and its nested TStokParca supply the
 * properties, while describe() and d() put actual and expected fields into the same text, so a
 * whole layout is compared at once. The caption tests need a fixed order: build the fields, append
 * a record, set the ordinal values, then compute the calculated fields. Each test works on
 * datasets of its own.
 */
#include "common/ApplicationConsts.h"
#include "data/MemDataSet.h"
#include "data/ToolsDataSet.h"
#include "platform/orm/Criteria.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace ApplicationConsts;

namespace {

struct TStokParca {
    Q_GADGET
    Q_PROPERTY(QString Kod MEMBER Kod)
    Q_PROPERTY(ApplicationConsts::TStokHareketTipi HareketTipi MEMBER HareketTipi)
public:
    QString Kod;
    TStokHareketTipi HareketTipi = shrtHepsi;
    // TFisParca exposes this type as a MEMBER property, and the setter that moc generates for such
    // a property compares the old value with the new one, which needs this operator.
    bool operator==(const TStokParca &) const = default;
};

// The properties are declared in an order that is not alphabetical (Tarih before FisTipi, Adet
// near the end), so a field list in name order can only come from sorting.
struct TFisParca {
    Q_GADGET
    Q_PROPERTY(QString Aciklama MEMBER Aciklama)
    Q_PROPERTY(QDateTime Tarih MEMBER Tarih)
    Q_PROPERTY(ApplicationConsts::TStokFisTipi FisTipi MEMBER FisTipi)
    Q_PROPERTY(bool Aktif MEMBER Aktif)
    Q_PROPERTY(double Oran MEMBER Oran)
    Q_PROPERTY(int Adet MEMBER Adet)
    Q_PROPERTY(TStokParca Stok MEMBER Stok)
public:
    QString Aciklama;
    QDateTime Tarih;
    TStokFisTipi FisTipi = sftHepsi;
    bool Aktif = false;
    double Oran = 0;
    int Adet = 0;
    TStokParca Stok;
};

// "name kind size calculated" of every field, for one comparison.
QStringList describe(const TMemDataSet &aDataSet)
{
    QStringList fields;
    for (int i = 0; i < aDataSet.FieldCount(); ++i) {
        const TField &field = aDataSet.Fields(i);
        fields << QStringLiteral("%1 %2 %3%4")
                      .arg(field.FieldName())
                      .arg(int(field.DataType()))
                      .arg(field.Size())
                      .arg(field.Calculated() ? QStringLiteral(" calc") : QString());
    }
    return fields;
}

// Writes an expected field in the format of describe(); the two formats must change together. The
// defaults fit a plain field that is not a string: size 0 and no calc mark.
QString d(const QString &aName, TFieldType aType, int aSize = 0, bool aCalculated = false)
{
    return QStringLiteral("%1 %2 %3%4").arg(aName).arg(int(aType)).arg(aSize).arg(aCalculated ? " calc" : "");
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name without the
// suffix once for each row it added.
class tst_ToolsDataSet : public QObject {
    Q_OBJECT

private slots:
    void fieldKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("expectedKind");
        QTest::addColumn<int>("expectedSize");
        QTest::newRow("string with size") << int(ftString) << 40 << int(ftString) << 40;
        QTest::newRow("string without size") << int(ftString) << 0 << int(ftString) << 0;
        // A size survives only on string fields: an integer field asked for with 100 reports 0,
        // and so do the boolean, float and date kinds below.
        QTest::newRow("integer ignores size") << int(ftInteger) << 100 << int(ftInteger) << 0;
        QTest::newRow("boolean") << int(ftBoolean) << 100 << int(ftBoolean) << 0;
        QTest::newRow("float") << int(ftFloat) << 100 << int(ftFloat) << 0;
        QTest::newRow("date") << int(ftDate) << 100 << int(ftDate) << 0;
        QTest::newRow("time") << int(ftTime) << 100 << int(ftTime) << 0;
        QTest::newRow("date-time") << int(ftDateTime) << 100 << int(ftDateTime) << 0;
        // A kind without a field type of its own becomes a string field and keeps the size it was
        // given, here 30.
        QTest::newRow("other kind is a string") << int(ftObject) << 30 << int(ftString) << 30;
        QTest::newRow("unknown kind is a string") << int(ftUnknown) << 0 << int(ftString) << 0;
    }
    void fieldKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, size);
        QFETCH(int, expectedKind);
        QFETCH(int, expectedSize);
        TMemDataSet dataSet;
        TField &field = Tools::AddDataSetField(dataSet, TFieldType(kind), "Fis.Tip", true, size);
        QCOMPARE(int(field.DataType()), expectedKind);
        QCOMPARE(field.Size(), expectedSize);
        QVERIFY(field.Calculated());
        QCOMPARE(field.FieldName(), QStringLiteral("Fis.Tip"));
        // The component name is the field name without its dots, while FieldName() keeps them.
        QCOMPARE(field.Name(), QStringLiteral("FisTip"));
        // The lookup ignores case, and comparing addresses shows that AddDataSetField returned the
        // field held by the dataset, not a copy.
        QCOMPARE(&dataSet.FieldByName("fis.tip"), &field);
    }

    void duplicateFieldIsRefused()
    {
        TMemDataSet dataSet;
        Tools::AddDataSetField(dataSet, ftString, "Aciklama", false, 100);
        // Another kind and other letter case do not make the name a new one. The count afterwards
        // shows that the refused field was not left behind.
        QVERIFY_THROWS_EXCEPTION(EDataSetError, Tools::AddDataSetField(dataSet, ftInteger, "ACIKLAMA", false, 0));
        QCOMPARE(dataSet.FieldCount(), 1);
        // A class built twice into one dataset meets its own fields.
        TMemDataSet twice;
        Tools::BuildDataSetFieldsByClassType(&TFisParca::staticMetaObject, twice);
        QVERIFY_THROWS_EXCEPTION(EDataSetError,
                                 Tools::BuildDataSetFieldsByClassType(&TFisParca::staticMetaObject, twice));
    }

    void fieldsByClassTypeInNameOrder()
    {
        TMemDataSet dataSet;
        Tools::BuildDataSetFieldsByClassType(&TFisParca::staticMetaObject, dataSet);
        // An enum property yields two fields: an integer for the ordinal and a calculated string
        // of size 100 for its caption, named property.enumtype. Stok is itself a gadget and is
        // left out, because no sub-property was asked for.
        QCOMPARE(describe(dataSet), QStringList({
                                        d("Aciklama", ftString, 100),
                                        d("Adet", ftInteger),
                                        d("Aktif", ftBoolean),
                                        d("FisTipi", ftInteger),
                                        d("FisTipi.TStokFisTipi", ftString, 100, true),
                                        d("Oran", ftFloat),
                                        d("Tarih", ftDateTime),
                                    }));
    }

    void subPropertiesWithPrefix()
    {
        TMemDataSet dataSet;
        // Sub-properties are opened only when named, and "stok" finds Stok whatever the case. The
        // prefix and each level are joined by dots, so Kod inside Stok becomes Fis.Stok.Kod.
        Tools::BuildDataSetFieldsByClassType(&TFisParca::staticMetaObject, dataSet, {"stok"}, "Fis");
        QCOMPARE(describe(dataSet), QStringList({
                                        d("Fis.Aciklama", ftString, 100),
                                        d("Fis.Adet", ftInteger),
                                        d("Fis.Aktif", ftBoolean),
                                        d("Fis.FisTipi", ftInteger),
                                        d("Fis.FisTipi.TStokFisTipi", ftString, 100, true),
                                        d("Fis.Oran", ftFloat),
                                        d("Fis.Stok.HareketTipi", ftInteger),
                                        d("Fis.Stok.HareketTipi.TStokHareketTipi", ftString, 100, true),
                                        d("Fis.Stok.Kod", ftString, 100),
                                        d("Fis.Tarih", ftDateTime),
                                    }));
        QCOMPARE(dataSet.FieldByName("Fis.Stok.HareketTipi.TStokHareketTipi").Name(),
                 QStringLiteral("FisStokHareketTipiTStokHareketTipi"));
    }

    void captionValues_data()
    {
        QTest::addColumn<QVariant>("fisTipi");
        QTest::addColumn<QVariant>("hareketTipi");
        QTest::addColumn<QVariant>("fisCaption");
        QTest::addColumn<QVariant>("hareketCaption");
        // The text for an enum type missing from the list of registered enums. It lands in the
        // caption field as a value; no exception is raised.
        const QVariant notRegistered(QStringLiteral("TStokHareketTipi GlobalEnumList e Register Edilmemiş!"));
        QTest::newRow("registered value") << QVariant(2) << QVariant(1) << QVariant(QStringLiteral("Perakende Satış"))
                                          << notRegistered;
        // An ordinal outside a registered enum also gives a message as its caption, here with the
        // 99 in it. The movement type gets the same text for 0 as for 1, since its whole type is
        // unknown.
        QTest::newRow("unknown value") << QVariant(99) << QVariant(0)
                                       << QVariant(QStringLiteral("99 Değeri TStokFisTipi da Bulunamadı!"))
                                       << notRegistered;
        // A null ordinal leaves the caption null even for the unregistered type, so the value is
        // looked at before any message is made.
        QTest::newRow("no value, no caption") << QVariant() << QVariant() << QVariant() << QVariant();
    }
    void captionValues()
    {
        QFETCH(QVariant, fisTipi);
        QFETCH(QVariant, hareketTipi);
        QFETCH(QVariant, fisCaption);
        QFETCH(QVariant, hareketCaption);
        TMemDataSet dataSet;
        Tools::BuildDataSetFieldsByClassType(&TFisParca::staticMetaObject, dataSet, {"Stok"});
        dataSet.Append();
        dataSet.FieldByName("Aciklama").SetValue("ilk");
        dataSet.FieldByName("FisTipi").SetValue(fisTipi);
        dataSet.FieldByName("Stok.HareketTipi").SetValue(hareketTipi);
        dataSet.Append();   // a second record that must stay as it is
        dataSet.FieldByName("FisTipi").SetValue(1);
        // Append() left the second record current. The calculation works on the current record
        // alone, so the cursor has to go back first.
        dataSet.First();
        Tools::SetDataSetCalculatedFieldValues(dataSet);
        QCOMPARE(dataSet.FieldByName("FisTipi.TStokFisTipi").Value(), fisCaption);
        QCOMPARE(dataSet.FieldByName("Stok.HareketTipi.TStokHareketTipi").Value(), hareketCaption);
        QCOMPARE(dataSet.FieldByName("Aciklama").AsString(), QStringLiteral("ilk"));
        dataSet.Next();
        // The second record holds FisTipi 1, yet its caption is still null: a caption appears only
        // after the calculation has run on that very record.
        QVERIFY(dataSet.FieldByName("FisTipi.TStokFisTipi").IsNull());
    }

    void captionOfMissingOrdinalFieldRaises()
    {
        TMemDataSet dataSet;
        // The part before the last dot names the ordinal field. There is no field Tip here, so the
        // calculation raises although a record exists.
        Tools::AddDataSetField(dataSet, ftString, "Tip.TStokFisTipi", true, 100);
        Tools::AddDataSetField(dataSet, ftString, "Not.Hesap", false, 100);   // not calculated: left alone
        dataSet.Append();
        QVERIFY_THROWS_EXCEPTION(EDataSetError, Tools::SetDataSetCalculatedFieldValues(dataSet));
        TMemDataSet empty;
        // Here the ordinal fields exist but no record does, which is an error as well, not a
        // silent no-op.
        Tools::BuildDataSetFieldsByClassType(&TFisParca::staticMetaObject, empty);
        QVERIFY_THROWS_EXCEPTION(EDataSetError, Tools::SetDataSetCalculatedFieldValues(empty));
    }

    void fieldsByProjectionRow()
    {
        // One column for each kind of value a query can return, among them an untyped null (Bos),
        // a nullptr (Kayip) and binary data (Veri).
        const kalmora::orm::ResultRow row(
            {"Urun", "Miktar", "Toplam", "Tarih", "Gun", "Aktif", "Bos", "Veri", "Buyuk", "Kademe", "Kayip"},
            {QVariant(QStringLiteral("Parol")), QVariant(int(3)), QVariant(12.5), QVariant(QDateTime::currentDateTime()),
             QVariant(QDate(2024, 2, 29)), QVariant(true), QVariant(), QVariant(QByteArray("x")),
             QVariant(qint64(1) << 40), QVariant::fromValue(uchar(7)), QVariant::fromValue(nullptr)});
        const TPropertyTypeMap map = Tools::GetCriteriaResultPropertyNamesAndTypes(row);
        QCOMPARE(map.Value("Urun"), ftString);
        QCOMPARE(map.Value("Miktar"), ftInteger);
        // 1 << 40 does not fit in 32 bits, but a qint64 shares the integer kind with int.
        QCOMPARE(map.Value("Buyuk"), ftInteger);
        QCOMPARE(map.Value("Toplam"), ftFloat);
        // An uchar is not counted among the integers and ends up as a float field.
        QCOMPARE(map.Value("Kademe"), ftFloat);
        QCOMPARE(map.Value("Tarih"), ftDateTime);
        // A pure date gets the date-time kind too, not ftDate.
        QCOMPARE(map.Value("Gun"), ftDateTime);
        QCOMPARE(map.Value("Aktif"), ftBoolean);
        // Without a type to go by, a null column falls back to string.
        QCOMPARE(map.Value("Bos"), ftString);
        QCOMPARE(map.Value("Kayip"), ftString);
        QVERIFY(!map.ContainsKey("Veri"));   // binary has no field

        TMemDataSet dataSet;
        Tools::BuildDataSetFieldsByCriteriaResult(row, dataSet);
        // Eleven columns give ten fields, as Veri drops out. They come in name order, not in
        // column order, and strings get size 100.
        QCOMPARE(describe(dataSet), QStringList({
                                        d("Aktif", ftBoolean),
                                        d("Bos", ftString, 100),
                                        d("Buyuk", ftInteger),
                                        d("Gun", ftDateTime),
                                        d("Kademe", ftFloat),
                                        d("Kayip", ftString, 100),
                                        d("Miktar", ftInteger),
                                        d("Tarih", ftDateTime),
                                        d("Toplam", ftFloat),
                                        d("Urun", ftString, 100),
                                    }));
        // A typed null keeps its column's kind.
        const kalmora::orm::ResultRow nulls({"Adet"}, {QVariant(QMetaType::fromType<int>())});
        QCOMPARE(Tools::GetCriteriaResultPropertyNamesAndTypes(nulls).Value("Adet"), ftInteger);
    }

    void valuesTakeTheFieldsKind()
    {
        TMemDataSet dataSet;
        Tools::BuildDataSetFieldsByClassType(&TFisParca::staticMetaObject, dataSet);
        QVERIFY_THROWS_EXCEPTION(EDataSetError, dataSet.FieldByName("Adet").SetValue(1));   // no record yet
        dataSet.Append();
        // SetValue converts to the kind of the field, so the text "12" is stored as the number 12.
        dataSet.FieldByName("Adet").SetValue(QStringLiteral("12"));
        QCOMPARE(dataSet.FieldByName("Adet").Value().toLongLong(), 12);
        // Text that is no number is refused before anything is written; the next line still reads
        // 12.
        QVERIFY_THROWS_EXCEPTION(EDataSetError, dataSet.FieldByName("Adet").SetValue(QStringLiteral("on iki")));
        QCOMPARE(dataSet.FieldByName("Adet").AsInteger(), 12);
        QVERIFY_THROWS_EXCEPTION(EDataSetError, dataSet.FieldByName("Yok"));
        // A field added later reaches the records already there.
        Tools::AddDataSetField(dataSet, ftString, "Sonra", false, 10);
        QVERIFY(dataSet.FieldByName("Sonra").IsNull());
    }
};

// Runs the tests with a QCoreApplication, without a GUI. The moc include below is needed because
// the Q_OBJECT class and the gadgets are declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_ToolsDataSet)
#include "tst_toolsdataset.moc"
