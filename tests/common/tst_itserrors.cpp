/*
 * Pins down what Tools::GetItsErrorCode returns for a numeric code, from three sides: the exact
 * wording for documented codes, a subject line carrying the code for others, and an empty string
 * for numbers outside the list. The table tests work in pairs: Qt Test runs the slot ending in
 * _data first, then calls its partner once per row, and QFETCH reads the columns by name. The rows
 * share no state, so they can be added or reordered freely.
 */
#include "common/ToolsItsErrors.h"

#include <QtTest>

class TestItsErrors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentedTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The literals are turned into QString as UTF-8, so this source has to stay saved in
        // UTF-8; another encoding would break the comparison on the Turkish letters.
        QTest::newRow("success") << 0 << "Ürün üzerinde gerçeklestirilen islem basarilidir.";
        QTest::newRow("10007") << 10007 << "Bu Sira Numarasi Zaten Kayitli!";
        QTest::newRow("10202") << 10202 << "Ürünün Son Kullanma Tarihi Geçmistir. (Hastaya verilemez.)";
        // The comparison is exact, so the missing full stop at the end of this text is part of the
        // expectation.
        QTest::newRow("10220 no stop") << 10220
                                      << "Ürün Geri Ödeme Kurumuna Satilmistir. Satisin Reçete Bazli Iptal Edilmesi Gerekir";
        QTest::newRow("10233") << 10233 << "Ürün için sarf iptal süreniz geçmiştir";
        QTest::newRow("10303") << 10303 << "Belirtilen ürün üzerinize kayitlidir.";
        // Angle brackets here and round ones in the 11038 row are both literal; evening them out
        // in the table fails the test.
        QTest::newRow("11016") << 11016 << "<XD> Son Kullanma Tarihi Bilgisi Yok ya da Yanlis.";
        QTest::newRow("11038") << 11038 << "(XD) Ürün Son Kullanma Tarihi, Üretim Tarihinden Itibaren 7 Yili Geçemez";
        QTest::newRow("12002") << 12002 << "Belirtilen Tanı Kodu Sistemimizde Kayıtlı Değildir.";
        QTest::newRow("15106") << 15106 << "İlacın belirtilen eczaneye satış limit aşılmıştır";
        // The # stays in the text as it is: the function receives just the code, so it has no
        // number to put there.
        QTest::newRow("21012 hash kept") << 21012
                                        << "Alinmak istenen paket # defa alinmaya çalisilmis. Bir paket en fazla 100 defa "
                                           "alinabilir, Lütfen süreçlerinizi kontrol ediniz.";
        QTest::newRow("31000") << 31000 << "Reçete Silme Hatası";
        // 40002 and 40003 give the same sentence, so a text cannot be mapped back to one code.
        QTest::newRow("40002") << 40002 << "Ürün üzerinize kayitli degildir.";
        QTest::newRow("40003") << 40003 << "Ürün üzerinize kayitli degildir.";
        QTest::newRow("40013") << 40013 << "Bu hasta için daha önceden satış yapılmıştır !";
        // GLN1 and GLN2 are returned as plain words, not replaced by real numbers.
        QTest::newRow("60013") << 60013 << "Ürün GLN1 ile GLN2 arasında. Ürün üzerinde işlem yapma yetkiniz yoktur.";
        QTest::newRow("70101 IP kept") << 70101 << "Kullanici sorgusu yapilamadi! Yazilimcinizla görüsünüz! IP:";
        QTest::newRow("70110") << 70110
                              << "Kisi mernis kayitlarina göre vefat etmistir.Vefat etmis birine ilaç satilamaz.";
    }
    void documentedTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(Tools::GetItsErrorCode(code), text);
    }

    // Every code the service answers with has a text; codes without a
    // documented text name their subject and the code itself.
    void everyCodeHasAText()
    {
        const QList<int> codes{
        0, 10007, 10008, 10201, 10202, 10203, 10204, 10205, 10206, 10207, 10209, 10210, 10211, 10219, 10220,
        10221, 10222, 10223, 10224, 10225, 10227, 10230, 10231, 10232, 10233, 10234, 10235, 10236, 10237,
        10238, 10301, 10302, 10303, 10304, 10305, 10306, 10307, 10308, 10309, 11001, 11002, 11003, 11004,
        11005, 11006, 11009, 11011, 11012, 11013, 11014, 11015, 11016, 11017, 11018, 11019, 11020, 11021,
        11022, 11023, 11024, 11025, 11026, 11027, 11028, 11029, 11030, 11031, 11032, 11033, 11034, 11035,
        11036, 11037, 11038, 11039, 11040, 11045, 11208, 11213, 11215, 11216, 11217, 11901, 11902, 11903,
        11904, 11905, 11906, 11907, 12001, 12002, 12100, 15000, 15001, 15010, 15021, 15022, 15023, 15024,
        15025, 15026, 15029, 15032, 15033, 15101, 15102, 15103, 15106, 15107, 20001, 20002, 20003, 20004,
        20005, 20006, 20007, 20008, 20009, 20100, 20101, 20201, 21001, 21002, 21003, 21004, 21005, 21006,
        21007, 21008, 21009, 21010, 21011, 21012, 21013, 21014, 21015, 21016, 30001, 31000, 40001, 40002,
        40003, 40004, 40005, 40006, 40007, 40008, 40009, 40010, 40011, 40012, 40013, 40014, 40015, 50001,
        50002, 50003, 60000, 60001, 60002, 60003, 60004, 60005, 60006, 60007, 60008, 60010, 60011, 60012,
        60013, 60014, 60015, 60016, 60017, 60018, 60019, 60020, 60021, 60050, 70100, 70101, 70102, 70103,
        70104, 70105, 70106, 70107, 70108, 70110, 70111, 70112, 70113, 70114, 70115, 70116, 70117
        };
        // Guards the list against a code lost or added by accident while editing; a deliberate
        // change has to adjust both the list and this number.
        QCOMPARE(codes.size(), 196);
        // The failing code is printed as the message, and the loop stops there because QVERIFY2
        // returns from the slot.
        for (const int code : codes)
            QVERIFY2(!Tools::GetItsErrorCode(code).isEmpty(), qPrintable(QString::number(code)));
    }

    void genericTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // 10203 gets the generic form although its neighbour 10202 has a text of its own, so the
        // choice is made per code and not per range.
        QTest::newRow("state") << 10203 << "Ürünün durumu veya sahibi ile ilgili hata (İTS kodu: 10203).";
        QTest::newRow("fields") << 11907 << "Bildirim alanları veya kullanıcı yetkisi ile ilgili hata (İTS kodu: 11907).";
        QTest::newRow("transfer") << 21016 << "Paydaşlar arası paket transferi ile ilgili hata (İTS kodu: 21016).";
        QTest::newRow("export") << 50001 << "İhracat bildirimi ile ilgili hata (İTS kodu: 50001).";
        QTest::newRow("identity") << 70117 << "Kimlik veya reçete takip servisi ile ilgili hata (İTS kodu: 70117).";
    }
    void genericTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(Tools::GetItsErrorCode(code), text);
    }

    void unknownCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("12345") << 12345;
        // 10207 and 10209 are both in the list above, so a lookup that went by range alone would
        // wrongly give 10208 a text.
        QTest::newRow("between known codes") << 10208;
        QTest::newRow("range start not a code") << 10000;
        QTest::newRow("negative") << -1;
        QTest::newRow("large") << 99999;
    }
    void unknownCodes()
    {
        QFETCH(int, code);
        // A null and an empty QString compare equal, so either one passes as "no text".
        QCOMPARE(Tools::GetItsErrorCode(code), QString());
    }
};

QTEST_GUILESS_MAIN(TestItsErrors)
#include "tst_itserrors.moc"
