// Every enumeration provider fills an entity combo, one row per provider:
// each value of its type with the caption at its position, its ordinal as
// id. Then skipping the first value, the item filter, too few captions and
// positions outside the list.

#include "common/ApplicationExceptions.h"
#include "ui/EnumerationProviders.h"
#include "ui/Norvik_cxEntityComboBox.h"

#include <QMetaEnum>
#include <QtTest>

#include <vector>

namespace {

// Through a unique_ptr of the interface: one shared-pointer type for all.
TEntityComboBoxProviderPtr shared(std::unique_ptr<IEntityComboBoxProviderInterface> aProvider)
{
    // The shared pointer takes over the provider and will delete it through the interface. Callers
    // pass a unique_ptr of the concrete class, which converts on the way in, so the provider has
    // to derive publicly from the interface.
    return TEntityComboBoxProviderPtr(std::move(aProvider));
}

// --- enumeration providers ---------------------------------------------------

// A provider class with the captions of its enumeration: made through plain
// function pointers, so that the table costs little to compile.
struct TEnumCase {
    // Points at a string literal from ENUM_CASE, so it stays valid for the whole run. It becomes
    // the row's name in the test output.
    const char *Name;
    // Makes a new provider at each call, so no provider object is shared between the table and a
    // combo.
    TEntityComboBoxProviderPtr (*Make)();
    const QStringList &(*Captions)();
    // The enumeration's name as the meta-object spells it. It has to be stored next to the
    // provider's name because the two don't always match: TKrmFiyYuvTipiProvider goes with
    // TYuvarlamaTipi.
    const char *TypeName;
};


// One instance of this template exists per pair in the table, and its address fills Make. P must
// accept the caption list as its only argument; the skip-first switch and the item filter stay at
// their defaults here.
template <class P, class E>
TEntityComboBoxProviderPtr makeEnumProvider()
{
    return shared(std::make_unique<P>(EnumCaptions<E>()));
}

// Ordinal and caption of each value, in list order: the i-th caption goes
// with the value whose identifier is the i-th of its type.
QList<QPair<int, QString>> expectedItems(const TEnumCase &aCase)
{
    // The values are read from the meta-object of ApplicationConsts and not from the provider, so
    // the expected ids come from a second source. indexOfEnumerator gives -1 for a name that is
    // not registered there; the QMetaEnum is then invalid and has no keys.
    const QMetaObject &meta = ApplicationConsts::staticMetaObject;
    const QMetaEnum type = meta.enumerator(meta.indexOfEnumerator(aCase.TypeName));
    const QStringList &captions = aCase.Captions();
    QList<QPair<int, QString>> items;
    // The captions set the number of items. The i-th caption gets the i-th declared value: with
    // values 0, 1 and 5 and three captions the ids are 0, 1 and 5. Where there is no i-th key, the
    // position itself is the expected id.
    for (int i = 0; i < captions.size(); ++i)
        items << qMakePair(i < type.keyCount() ? type.value(i) : i, captions.at(i));
    return items;
}

// Both arguments are used as code and as text, so Type must be written without a qualifier, just
// as the meta-object knows it. The entry ends with its own comma, which is why the uses below
// follow each other without separators.
#define ENUM_CASE(Provider, Type) {#Provider, &makeEnumProvider<Provider, Type>, &EnumCaptions<Type>, #Type},

// Built at the first call and unchanged afterwards, so a position handed out by the data function
// still means the same case when the test reads it. The order of the entries doesn't matter. Rows
// are named after the provider because a type can occur twice: TDurumTipi and TStokHareketTipi
// each serve two providers.
const std::vector<TEnumCase> &enumCases()
{
    static const std::vector<TEnumCase> cases = {
        ENUM_CASE(TAlinanAlinmayanProvider, TAlinanAlinmayan)
        ENUM_CASE(TBarkodOkumaTipiProvider, TBarkodOkumaTipi)
        ENUM_CASE(TBorcluHastaSiralamaTipiProvider, TBorcluHastaSiralamaTipi)
        ENUM_CASE(TCariHesapTipiProvider, TCariHesapTipi)
        ENUM_CASE(TCariRaporBakiyeTipiProvider, TCariRaporBakiyeTipi)
        ENUM_CASE(TCariRaporFaturalarListesiListeTipiProvider, TCariRaporFaturalarListesiListeTipi)
        ENUM_CASE(TCariRaporFaturalarListesiOdemeTuruProvider, TCariRaporFaturalarListesiOdemeTuru)
        ENUM_CASE(TCariRaporFaturalarListesiTarihTuruProvider, TCariRaporFaturalarListesiTarihTuru)
        ENUM_CASE(TCariRaporHareketListesiAcikKapaliProvider, TCariRaporHareketListesiAcikKapali)
        ENUM_CASE(TCariRaporHareketListesiSiralamaTipiProvider, TCariRaporHareketListesiSiralamaTipi)
        ENUM_CASE(TCariRaporVeresiyeTipiProvider, TCariRaporVeresiyeTipi)
        ENUM_CASE(TCariSecimGrubuProvider, TCariSecimGrubu)
        ENUM_CASE(TCKBHareketTipiProvider, TCKBHareketTipi)
        ENUM_CASE(TCKBTipiProvider, TCKBTipi)
        ENUM_CASE(TDurumTipiProvider, TDurumTipi)
        ENUM_CASE(TEBelgeGonderimSekliProvider, TEBelgeGonderimSekli)
        ENUM_CASE(TEBelgeTipiProvider, TEBelgeTipi)
        ENUM_CASE(TEFaturaKullanimTipiProvider, TEFaturaKullanimTipi)
        ENUM_CASE(TEFaturaSenaryoProvider, TEFaturaSenaryo)
        ENUM_CASE(TEntitySearchTypeProvider, TEntitySearchType)
        ENUM_CASE(TEnvanterRaporSiralamaTipiProvider, TEnvanterRaporSiralamaTipi)
        ENUM_CASE(TEtiketBasimTipiProvider, TEtiketBasimTipi)
        ENUM_CASE(TEvetHayirProvider, TEvetHayir)
        ENUM_CASE(TFaturaTipiProvider, TFaturaTipi)
        ENUM_CASE(TGalenosEczaDepoProvider, TGalenosEczaDepo)
        ENUM_CASE(TGonderilecekNumaraTipiProvider, TGonderilecekNumaraTipi)
        ENUM_CASE(THareketGormeyenUrunlerSiralamaTipiProvider, THareketGormeyenUrunlerSiralamaTipi)
        ENUM_CASE(THastaRaporTakibiProvider, THastaRaporTakibi)
        ENUM_CASE(TIEGMTipiProvider, TIEGMTipi)
        ENUM_CASE(TIrsKarHesTipiProvider, TIrsKarHesTipi)
        ENUM_CASE(TItsDurumTipiProvider, TItsDurumTipi)
        ENUM_CASE(TItsHareketRaporSorguTipiProvider, TItsHareketRaporSorguTipi)
        ENUM_CASE(TITSOnayAlinmisProvider, TITSOnayAlinmis)
        ENUM_CASE(TKdvDurumuProvider, TKdvDurumu)
        ENUM_CASE(TKesilenFaturalarFaturaTipiProvider, TKesilenFaturalarFaturaTipi)
        ENUM_CASE(TKesilenFaturalarSiralamaTipiProvider, TKesilenFaturalarSiralamaTipi)
        ENUM_CASE(TKriterTipiProvider, TKriterTipi)
        ENUM_CASE(TKullaniciRaporStokMevcuduProvider, TKullaniciRaporStokMevcudu)
        ENUM_CASE(TLogActionTypeProvider, TLogActionType)
        ENUM_CASE(TOdemeDurumuProvider, TOdemeDurumu)
        ENUM_CASE(TOkcStateProvider, TOkcState)
        ENUM_CASE(TOzelReceteTarihTipiProvider, TOzelReceteTarihTipi)
        ENUM_CASE(TPerOtoBildirProvider, TPerOtoBildir)
        ENUM_CASE(TRaporlarGenelListeTipiProvider, TRaporlarGenelListeTipi)
        ENUM_CASE(TRaporListeTipiProvider, TRaporListeTipi)
        ENUM_CASE(TReceteAltTuruProvider, TReceteAltTuru)
        ENUM_CASE(TReceteHesapTipiProvider, TReceteHesapTipi)
        ENUM_CASE(TReceteKapsamTuruProvider, TReceteKapsamTuru)
        ENUM_CASE(TReceteRaporKymtRecetelerReceteTipiProvider, TReceteRaporKymtRecetelerReceteTipi)
        ENUM_CASE(TReceteTipiProvider, TReceteTipi)
        ENUM_CASE(TReceteTuruProvider, TReceteTuru)
        ENUM_CASE(TRecRaporHastaTipiProvider, TRecRaporHastaTipi)
        ENUM_CASE(TRecRaporKurumRecSiralamaTipiProvider, TRecRaporKurumRecSiralamaTipi)
        ENUM_CASE(TRenkliReceteTuruProvider, TRenkliReceteTuru)
        ENUM_CASE(TRenkliReceteUyariTipProvider, TRenkliReceteUyariTip)
        ENUM_CASE(TSGKFaturaTuruProvider, TSGKFaturaTuru)
        ENUM_CASE(TSGKOnayAlinmisProvider, TSGKOnayAlinmis)
        ENUM_CASE(TSGKReceteTuruProvider, TSGKReceteTuru)
        ENUM_CASE(TStokEldekiSonDurumTipiProvider, TStokEldekiSonDurumTipi)
        ENUM_CASE(TStokFisTipiProvider, TStokFisTipi)
        ENUM_CASE(TStokHareketRaporSiralamaTipiProvider, TStokHareketRaporSiralamaTipi)
        ENUM_CASE(TStokHareketTipiProvider, TStokHareketTipi)
        ENUM_CASE(TStokRaporAlisFaturaListeTipiProvider, TStokRaporAlisFaturaListeTipi)
        ENUM_CASE(TStokRaporBitimSuresiHareketTipiProvider, TStokRaporBitimSuresiHareketTipi)
        ENUM_CASE(TStokRaporBitimSuresiHastaDurumTipiProvider, TStokRaporBitimSuresiHastaDurumTipi)
        ENUM_CASE(TStokRaporBitimSuresiSiralamaTipiProvider, TStokRaporBitimSuresiSiralamaTipi)
        ENUM_CASE(TStokRaporHareketTekKalemListeTipiProvider, TStokRaporHareketTekKalemListeTipi)
        ENUM_CASE(TStokRaporSatisKarlilikIslemYeriProvider, TStokRaporSatisKarlilikIslemYeri)
        ENUM_CASE(TStokRaporSatisKarlilikMaliyetTuruProvider, TStokRaporSatisKarlilikMaliyetTuru)
        ENUM_CASE(TStokRaporSatisKarlilikSiralamaTipiProvider, TStokRaporSatisKarlilikSiralamaTipi)
        ENUM_CASE(TStokRaporSeriSonDurumTipiProvider, TStokRaporSeriSonDurumTipi)
        ENUM_CASE(TStokRaporSiralamaTipiProvider, TStokRaporSiralamaTipi)
        ENUM_CASE(TStokRaporTakaslarListesiListeTipiProvider, TStokRaporTakaslarListesiListeTipi)
        ENUM_CASE(TStokRaporTakaslarListesiSiralamaTipiProvider, TStokRaporTakaslarListesiSiralamaTipi)
        ENUM_CASE(TStokRaporZamAlanFiyatDurumTipiProvider, TStokRaporZamAlanFiyatDurumTipi)
        ENUM_CASE(TStokSeriSonDurumTipiITSProvider, TStokSeriSonDurumTipiITS)
        ENUM_CASE(TStokTipiProvider, TStokTipi)
        ENUM_CASE(TTakasFiyatTipiProvider, TTakasFiyatTipi)
        ENUM_CASE(TTzilIslemYeriProvider, TTzilIslemYeri)
        ENUM_CASE(TTzilReceteTipiProvider, TTzilReceteTipi)
        ENUM_CASE(TYakinlikProvider, TYakinlik)
        ENUM_CASE(TYazUyariGelsinProvider, TYazUyariGelsin)
        ENUM_CASE(TYDSigortaTipProvider, TYDSigortaTip)
        ENUM_CASE(TYusufPasaDepoProvider, TYusufPasaDepo)
        ENUM_CASE(TCalisilacakEczaDepolariProvider, TCalisilacakEczaDepo)
        ENUM_CASE(TEnvanterHazirlamaRaporFiyatTuruProvider, TEnvanterRaporFiyatTuru)
        ENUM_CASE(TEnvanterHazirlamaRaporMaliyetTuruProvider, TEnvanterRaporMaliyetTuru)
        ENUM_CASE(TKrmDokumSiraTipiProvider, TRecBilgiSirasi)
        ENUM_CASE(TKrmFiyYuvTipiProvider, TYuvarlamaTipi)
        ENUM_CASE(TKrmHastaTipiProvider, TRecHastaTipi)
        ENUM_CASE(TKrmHKPHesapSekliProvider, THKPHesapSekli)
        ENUM_CASE(TMCKurumProvider, TMCKurumBilgisi)
        ENUM_CASE(TNevzatDepoProvider, TNevzatEczaDepo)
        ENUM_CASE(TSmsFirmaProvider, TSmsFirmaTipi)
        ENUM_CASE(TStokRaporDurumTipiProvider, TDurumTipi)
        ENUM_CASE(TStokRaporHareketListeTipiProvider, TStokHareketRaporListeTipi)
        ENUM_CASE(TStokRaporHareketTipiProvider, TStokHareketTipi)
    };
    return cases;
}

} // namespace

// The first test sends each provider of the table through a combo; the second asks single
// providers directly about the constructor's options and about lookups that find nothing. The
// object has no members, so neither test depends on the other having run.
class TestEnumerationProviders : public QObject {
    Q_OBJECT

private slots:
    void enumerationProviderFillsItsCombo_data()
    {
        // Only the position in the table travels in the row. An int needs no metatype declaration,
        // which TEnumCase would need.
        QTest::addColumn<int>("caseIndex");
        for (int i = 0; i < int(enumCases().size()); ++i)
            QTest::newRow(enumCases()[std::size_t(i)].Name) << i;
    }
    // Runs once per row of the data function. It compares the combo's texts by position, then
    // selects each item and compares the id the combo reports with the ordinal from the
    // meta-object.
    void enumerationProviderFillsItsCombo()
    {
        QFETCH(int, caseIndex);
        const TEnumCase &c = enumCases()[std::size_t(caseIndex)];
        const QList<QPair<int, QString>> expected = expectedItems(c);
        // With no captions the loop below would check nothing and still pass, and constLast needs
        // a list that is not empty.
        QVERIFY(!expected.isEmpty());
        TNorvik_cxEntityComboBox combo;
        combo.SetProvider(c.Make(), true, false);
        QVERIFY(!combo.isEditable()); // a fixed list
        // Compared before the loop, because the loop looks only at the expected positions and
        // would not notice extra items at the end.
        QCOMPARE(combo.count(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(combo.itemText(i), expected[i].second);
            // The id is asked of the selected item, so each value has to be made current first.
            combo.setCurrentIndex(i);
            QCOMPARE(combo.GetSelectedItemId(), expected[i].first);
        }
        combo.ChangeSelectedItem(expected.constLast().first);
        QCOMPARE(combo.currentIndex(), expected.size() - 1);
    }

    void enumerationSkipFirstAndFilter()
    {
        // The second argument leaves out the first value. This provider is asked directly, without
        // a combo.
        TEvetHayirProvider skipped(EnumCaptions<TEvetHayir>(), true);
        QCOMPARE(skipped.GetItemCount(), EnumCaptions<TEvetHayir>().size() - 1);
        // Leaving out the first value moves the positions but not the ids: position 0 now holds
        // ordinal 1, with the caption at index 1 of the full list.
        QCOMPARE(skipped.GetItemIdAtPos(0), 1);
        TNorvik_cxEntityComboBox combo;
        // The combo takes a shared pointer, so it gets its own provider from the heap; the one
        // above lives on the stack and can't be handed over.
        combo.SetProvider(std::make_shared<TEvetHayirProvider>(EnumCaptions<TEvetHayir>(), true), true, false);
        combo.setCurrentIndex(0);
        QCOMPARE(combo.GetSelectedItemId(), 1);
        QCOMPARE(combo.currentText(), EnumCaptions<TEvetHayir>().at(1));

        // The filter is given the value's ordinal, not its position, and keeps the values for
        // which it returns true.
        TStokFisTipiProvider even(EnumCaptions<TStokFisTipi>(), false, [](int aId) { return aId % 2 == 0; });
        QList<int> ids;
        for (int i = 0; i < even.GetItemCount(); ++i)
            ids << even.GetItemIdAtPos(i);
        // Seven values remain at positions 0 to 6, so position and id now differ: position 3 holds
        // id 6.
        QCOMPARE(ids, QList<int>({0, 2, 4, 6, 8, 10, 12}));
        // Id 3 was filtered out. Asking for an id that is not in the list gives an item without
        // object and text, whereas a position outside the list raises an error, as checked further
        // down.
        QCOMPARE(even.GetItemById(3).itemObject, nullptr);
        QVERIFY(even.GetItemById(3).itemText.isEmpty());
        // The caption still belongs to the ordinal: id 4 sits at position 2 but has the caption at
        // index 4 of the full list.
        QCOMPARE(even.GetItemById(4).itemText, EnumCaptions<TStokFisTipi>().at(4));

        // Fewer captions than values: only as many values.
        TStokFisTipiProvider two({QStringLiteral("Hepsi"), QStringLiteral("Alış")});
        // The caption list sets the limit: the filter above showed that this type has values up to
        // 12, yet two captions give two items.
        QCOMPARE(two.GetItemCount(), 2);

        // Positions outside the list raise the list's index error.
        QVERIFY_THROWS_EXCEPTION(EListError, even.GetItemIdAtPos(even.GetItemCount()));
        // Both ends are covered: the count itself, 7, is one past the last position, and -1 is one
        // before the first.
        QVERIFY_THROWS_EXCEPTION(EListError, even.GetItemAtPos(-1));
        // An enumeration has no form for editing its values. Asked to run one all the same, the
        // provider returns -1 whatever text it is given.
        QVERIFY(!even.IsEditFormAvail());
        QCOMPARE(even.ExecuteEditForm(QStringLiteral("X")), -1);
    }

};

// Creates the application object that the combos need before it runs the tests. The class with
// Q_OBJECT is declared in a source file, so the generated moc code has to be included after it.
QTEST_MAIN(TestEnumerationProviders)
#include "tst_enumerationproviders.moc"
