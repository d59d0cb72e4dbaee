/*
 * Checks the object lists and the helper that reads and writes Qt properties by name, on small
 * records built by the tests themselves. TSatir is a gadget and TKayit a QObject, so the lookup by
 * name runs on both kinds. The sort tests fill a list, call DoSort with a property name and a
 * direction, and read the order back through miktarlar(). The two list types differ in ownership:
 * TExtendedObjectList frees what it still holds, TExtendedList does not, and a counter raised by
 * TKayit's destructor makes the difference measurable.
 */
#include "common/ArrayAppender.h"
#include "common/ExtendedObjectList.h"
#include "common/PropertyExpression.h"

#include <QDate>
#include <QTest>

namespace {

// A data-transfer record as the services use them.
struct TSatir {
    Q_GADGET
    Q_PROPERTY(int Miktar MEMBER Miktar)
    Q_PROPERTY(QString Adi MEMBER Adi)
    Q_PROPERTY(QDate Tarih MEMBER Tarih)
    Q_PROPERTY(QVariant Fiyat MEMBER Fiyat)   // may be null
public:
    int Miktar = 0;
    QString Adi;
    QDate Tarih;
    QVariant Fiyat;
};

class TKayit : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString Kod READ Kod WRITE SetKod)
public:
    explicit TKayit(int id = 0, int *freed = nullptr) : m_id(id), m_freed(freed) {}
    // The counter belongs to the test and must outlive the object; with a null pointer nothing is
    // counted.
    ~TKayit() override { if (m_freed) ++*m_freed; }
    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }
    QString Kod() const { return m_kod; }
    void SetKod(const QString &kod) { m_kod = kod; }
private:
    int m_id;
    QString m_kod;
    int *m_freed;
};

// The record has no owner until it is added to a TExtendedObjectList, which then frees it.
TSatir *satir(int miktar, const QString &adi = {}, QVariant fiyat = {})
{
    auto *s = new TSatir;
    s->Miktar = miktar;
    s->Adi = adi;
    s->Fiyat = fiyat;
    return s;
}

// Reads Miktar in list order; the tests give the rows distinct numbers where order matters, so the
// result shows which row stands where.
template <class L>
QList<int> miktarlar(const L &list)
{
    QList<int> result;
    list.ForEach([&](TSatir *s) { result << s->Miktar; });
    return result;
}

} // namespace

class tst_ObjectLists : public QObject {
    Q_OBJECT

private slots:
    void propertyExpression()
    {
        TSatir s;
        TPropertyExpression<TSatir, int>::SetValue(&s, "miktar", 7);   // case ignored
        QCOMPARE(s.Miktar, 7);
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument.
        QCOMPARE((TPropertyExpression<TSatir, QVariant>::GetValue(&s, "MIKTAR")), QVariant(7));
        QCOMPARE((TPropertyExpression<TSatir, QString>::GetValue(&s, "Miktar")), QStringLiteral("7"));
        TPropertyExpression<TSatir, QString>::SetValue(&s, "Miktar", "12");   // converted to the property's type
        QCOMPARE(s.Miktar, 12);
        QCOMPARE((TPropertyExpression<TSatir, int>::GetValue(&s, "Fiyat")), 0);   // null reads as empty

        TKayit k;
        TPropertyExpression<TKayit, QVariant>::SetValue(&k, "Kod", QStringLiteral("İLAÇ"));
        QCOMPARE(k.Kod(), QStringLiteral("İLAÇ"));
        QCOMPARE((TPropertyExpression<TKayit, QString>::GetValue(&k, "objectName")), QString());   // inherited

        try {
            TPropertyExpression<TSatir, int>::GetValue(&s, "Yok");
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Property [Yok] Bulunamadı!"));
        }
        // A text that is no number must raise before anything is written, so Miktar still holds
        // the 12 set above.
        QVERIFY_THROWS_EXCEPTION(Exception, (TPropertyExpression<TSatir, QString>::SetValue(&s, "Miktar", "on iki")));
        QCOMPARE(s.Miktar, 12);
    }

    void sortByNumber()
    {
        TExtendedObjectList<TSatir> list;
        for (int m : {10, 1, 2})
            list.Add(satir(m));
        // Sorted as texts, these rows would come out as 1, 10, 2.
        list.DoSort("Miktar", true);
        QCOMPARE(miktarlar(list), QList<int>({1, 2, 10}));   // numbers, not texts
        // DoSort leaves the property and the direction in the list, where
        // CompareObjectByPropertyName finds them, as it is handed just the two objects.
        QCOMPARE(list.FPropertyName, QStringLiteral("Miktar"));
        QCOMPARE(list.variantRelationship, vrGreaterThan);
        list.DoSort("Miktar", false);
        QCOMPARE(miktarlar(list), QList<int>({10, 2, 1}));
        QCOMPARE(list.variantRelationship, vrLessThan);
    }

    void sortByTextAndDate()
    {
        TExtendedObjectList<TSatir> list;
        const QStringList adlar{"Ürün", "Çay", "Uç", "Cam", "Dere", "ılık", "İlaç"};
        for (int i = 0; i < adlar.size(); ++i) {
            TSatir *s = satir(i, adlar[i]);
            // Each row is 40 days older than the one before, row 6 being 240 days before row 0, so
            // ascending dates give the rows in reverse.
            s->Tarih = QDate(2024, 1, 1).addDays(-i * 40);
            list.Add(s);
        }
        list.DoSort("Adi", true);
        QStringList sorted;
        list.ForEach([&](TSatir *s) { sorted << s->Adi; });
        // Turkish alphabetical order: ç follows c, ı comes before i, ü follows u. Plain code point
        // order would move Çay, Ürün, İlaç and ılık behind Uç.
        QCOMPARE(sorted, QStringList({"Cam", "Çay", "Dere", "ılık", "İlaç", "Uç", "Ürün"}));

        list.DoSort("Tarih", true);
        QCOMPARE(miktarlar(list), QList<int>({6, 5, 4, 3, 2, 1, 0}));
    }

    void nullsFirstConsistently()
    {
        TExtendedObjectList<TSatir> list;
        list.Add(satir(1, {}, 5.5));
        list.Add(satir(2));
        list.Add(satir(3, {}, 1.25));
        list.Add(satir(4));
        list.Add(satir(5, {}, 10));

        list.DoSort("Fiyat", true);
        // Rows 2 and 4 have no price and keep the order in which they were added; then come 1.25,
        // 5.5 and 10, an int compared with doubles.
        QCOMPARE(miktarlar(list), QList<int>({2, 4, 3, 1, 5}));
        // Turning the direction round reverses the prices but leaves the nulls in front. This sort
        // also sets the state the comparisons below work with, where a row compared with itself
        // must give 0.
        list.DoSort("Fiyat", false);
        QCOMPARE(miktarlar(list), QList<int>({2, 4, 5, 1, 3}));

        // The comparer answers opposite signs for swapped pairs, nulls included.
        for (int i = 0; i < list.Count(); ++i)
            for (int j = 0; j < list.Count(); ++j)
                QCOMPARE(list.CompareObjectByPropertyName(list[i], list[j]),
                         -list.CompareObjectByPropertyName(list[j], list[i]));
    }

    void sortByMissingPropertyRaises()
    {
        TExtendedObjectList<TSatir> list;
        for (int m : {3, 1, 2})
            list.Add(satir(m));
        try {
            list.DoSort("Olmayan", true);
            QFAIL("no exception");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Property [Olmayan] Bulunamadı!"));
        }
        QCOMPARE(miktarlar(list), QList<int>({3, 1, 2}));   // nothing lost
    }

    void searchSumForEach()
    {
        TExtendedObjectList<TSatir> list;
        QCOMPARE(list.Search([](TSatir *) { return true; }), nullptr);
        QCOMPARE(list.Sum([](TSatir *) { return true; }), 0);
        // Count() is read before the row is added, so Adi holds the row's index: the two fives are
        // "0" and "2".
        for (int m : {5, 8, 5, 2})
            list.Add(satir(m, QString::number(list.Count())));
        TSatir *found = list.Search([](TSatir *s) { return s->Miktar == 5; });
        QVERIFY(found);
        QCOMPARE(found->Adi, QStringLiteral("0"));   // the first in list order
        QCOMPARE(list.Search([](TSatir *s) { return s->Miktar == 9; }), nullptr);
        // Sum counts the rows the function accepts, so two fives give 2 and not 10.
        QCOMPARE(list.Sum([](TSatir *s) { return s->Miktar == 5; }), 2);
        QCOMPARE(miktarlar(list), QList<int>({5, 8, 5, 2}));
    }

    void ownership()
    {
        int freed = 0;
        auto *kept = new TKayit(1, &freed);
        {
            TExtendedObjectList<TKayit> owning;
            owning.Add(new TKayit(2, &freed));
            owning.Add(new TKayit(3, &freed));
            owning.Add(kept);
            owning.Delete(0);
            QCOMPARE(freed, 1);
            QCOMPARE(owning.Extract(kept), kept);   // taken out, not freed
            QCOMPARE(freed, 1);
        }
        // Leaving the block freed record 3, the one the list still held; the extracted one is
        // untouched.
        QCOMPARE(freed, 2);

        {
            TExtendedList<TKayit> borrowing;
            borrowing.Add(kept);
            borrowing.Add(kept);
            borrowing.DoSort("Id", false);
            // The same pointer is in the list twice, and Remove takes out one entry.
            borrowing.Remove(kept);
            QCOMPARE(borrowing.Count(), 1);
        }
        QCOMPARE(freed, 2);   // the non-owning list frees nothing
        delete kept;
        QCOMPARE(freed, 3);
    }

    void arrayAppender()
    {
        QVariantList values;
        // Name and value go in as two neighbouring elements, so three calls make a list of six.
        TArrayAppender<QVariant>::AppendNameValue(values, "FormStyle", 2);
        TArrayAppender<QVariant>::AppendNameValue(values, "LoadEntityId", 15);
        TArrayAppender<QVariant>::AppendNameValue(values, "PanelTopCaption", QStringLiteral("Günlük"));
        QCOMPARE(values, QVariantList({"FormStyle", 2, "LoadEntityId", 15, "PanelTopCaption", QStringLiteral("Günlük")}));

        QList<int> ints;
        TArrayAppender<int>::Append(ints, 4);
        TArrayAppender<int>::Append(ints, 9);
        QCOMPARE(ints, QList<int>({4, 9}));
    }
};

QTEST_GUILESS_MAIN(tst_ObjectLists)
#include "tst_objectlists.moc"
