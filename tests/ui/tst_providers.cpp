// Every entity provider fills an entity combo: one row per provider, against
// a database with a few rows in each table. Then the providers' own rules:
// unknown ids, a wrong display property, the edit forms, the user list of
// active users, and the imported district list at close.

#include "ProviderTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/providers/EntityProviders.h"
#include "ui/providers/KullaniciProvider.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/providers/StokDepartmanProvider.h"
#include "ui/providers/StokUrunGrubuProvider.h"
#include "ui/WindowRegistry.h"
#include "platform/orm/Statement.h"

#include <functional>
#include <vector>

using kalmora::orm::ObjectManager;
using kalmora::test::TAnsweringDialogs;
using kalmora::test::TProviderDatabase;

namespace {

// Through a unique_ptr of the interface: one shared-pointer type for all.
TEntityComboBoxProviderPtr shared(std::unique_ptr<IEntityComboBoxProviderInterface> aProvider)
{
    // The conversion from unique_ptr of the concrete provider happens at the call, so P in
    // makeGrupProvider must derive from the interface.
    return TEntityComboBoxProviderPtr(std::move(aProvider));
}

// --- entity providers ------------------------------------------------------------

// A provider with the service it was made with (the form's).
struct TBoundProvider {
    // A shared_ptr<void> can hold a service of whatever class and still destroy it properly,
    // because it remembers the deleter it was made with. Service stands before Provider on
    // purpose: members are destroyed in reverse order, so the provider goes first and its
    // reference to the service never dangles.
    std::shared_ptr<void> Service;
    TEntityComboBoxProviderPtr Provider;
};

// One row of the table behind entityProviderFillsItsCombo. Seed runs once for the whole program,
// Make once per test row with that row's manager. Both are plain function pointers, so the lambdas
// given for them must not capture anything.
struct TEntityCase {
    QString Name;
    // Only seedGrup uses aTexts; the lambdas in the table ignore it and write fixed rows, so their
    // Texts must be kept in step by hand.
    void (*Seed)(TProviderDatabase &, const QStringList &aTexts);
    TBoundProvider (*Make)(ObjectManager &);
    QStringList Texts; // what the combo lists, in any order
    // Decides the expected button count: 2 with an edit form, 1 without.
    bool EditForm;
};

// The provider's name is part of each text, as in "TUlkeProvider A", so a provider that reads
// another one's table shows foreign texts and fails. There are three texts, hence the count of 3
// that later tests expect of cities and shelves.
QStringList seedTexts(const char *aName)
{
    const QString name = QString::fromLatin1(aName);
    return {name + QStringLiteral(" A"), name + QStringLiteral(" B"), name + QStringLiteral(" C")};
}

// A lookup group: three groups, shown by their description. Made through
// the class's mapping, so that the table costs little to compile.
template <class T>
void seedGrup(TProviderDatabase &aDb, const QStringList &aTexts)
{
    // A failed QVERIFY in here returns from this helper only; initTestCase goes on to seed the
    // next case, but is marked as failed and the tests do not run.
    const kalmora::orm::ClassMapping *cls = kalmora::orm::Model::Class<T>();
    for (int i = 0; i < aTexts.size(); ++i) {
        std::unique_ptr<kalmora::orm::Entity> row = cls->CreateInstance();
        auto *grup = dynamic_cast<TGrupBase *>(row.get());
        QVERIFY(grup);
        // The codes are K1, K2 and K3 in each lookup table. They differ from the descriptions, so
        // a combo that showed the code instead would not match Texts.
        grup->SetKod(QStringLiteral("K%1").arg(i + 1));
        grup->SetAciklama(aTexts.at(i));
        // grup points into the row, so its values are set before the move hands the row over.
        aDb.Add(std::move(row));
    }
}

// Makes the service on the heap and returns it together with the provider, which only refers to
// it. The constructor arguments are those of lookupGroupEditForm, where the dialog receives
// aUseKod false and aUseAciklama true.
template <class P, class S>
TBoundProvider makeGrupProvider(ObjectManager &aManager)
{
    auto service = std::make_shared<S>(aManager);
    return TBoundProvider{service, shared(std::make_unique<P>(*service, QStringLiteral("Aciklama"), false, true))};
}

// Builds one table row from two class names: TUlkeProvider and TUlke give the name
// "TUlkeProvider", seedGrup<TUlke> and TUlkeService. An entity can be listed only if its service
// is called by the entity's name plus "Service". The comma at the end is part of the macro, so the
// uses stand without one.
#define GRUP_CASE(Provider, Entity) \
    {QStringLiteral(#Provider), &seedGrup<Entity>, &makeGrupProvider<Provider, Entity##Service>, seedTexts(#Provider), true},

// Built at the first call and unchanged afterwards, so the index stored in a test row and the
// references taken from the vector stay valid for the whole run.
const std::vector<TEntityCase> &entityCases()
{
    static const std::vector<TEntityCase> cases = [] {
        std::vector<TEntityCase> c = {
            GRUP_CASE(TCariOzelGrup1Provider, TCariOzelGrup1)
            GRUP_CASE(TCariOzelGrup2Provider, TCariOzelGrup2)
            GRUP_CASE(TCariOzelGrup3Provider, TCariOzelGrup3)
            GRUP_CASE(TDoktorBransProvider, TDoktorBrans)
            GRUP_CASE(TDoktorUniteProvider, TDoktorUnite)
            GRUP_CASE(TDoktorSaglikKurulusProvider, TDoktorSaglikKurulus)
            GRUP_CASE(TDoktorOzelGrup1Provider, TDoktorOzelGrup1)
            GRUP_CASE(TDoktorOzelGrup2Provider, TDoktorOzelGrup2)
            GRUP_CASE(TDoktorOzelGrup3Provider, TDoktorOzelGrup3)
            GRUP_CASE(THastaOzelGrup1Provider, THastaOzelGrup1)
            GRUP_CASE(THastaOzelGrup2Provider, THastaOzelGrup2)
            GRUP_CASE(THastaOzelGrup3Provider, THastaOzelGrup3)
            GRUP_CASE(TKurumOzelGrup1Provider, TKurumOzelGrup1)
            GRUP_CASE(TKurumOzelGrup2Provider, TKurumOzelGrup2)
            GRUP_CASE(TKurumOzelGrup3Provider, TKurumOzelGrup3)
            GRUP_CASE(TStokOzelGrup1Provider, TStokOzelGrup1)
            GRUP_CASE(TStokOzelGrup2Provider, TStokOzelGrup2)
            GRUP_CASE(TStokOzelGrup3Provider, TStokOzelGrup3)
            GRUP_CASE(TStokAtcKoduProvider, TStokAtcKodu)
            GRUP_CASE(TStokAzamiDozProvider, TStokAzamiDoz)
            GRUP_CASE(TStokButceTalimatiProvider, TStokButceTalimati)
            GRUP_CASE(TStokDozProvider, TStokDoz)
            GRUP_CASE(TStokEndikasyonMaddeProvider, TStokEndikasyonMadde)
            GRUP_CASE(TStokEtkenMaddeProvider, TStokEtkenMadde)
            GRUP_CASE(TStokFarmakolojikGrupProvider, TStokFarmakolojikGrup)
            GRUP_CASE(TStokFarmasotikFormProvider, TStokFarmasotikForm)
            GRUP_CASE(TStokFarmasotikSekilProvider, TStokFarmasotikSekil)
            GRUP_CASE(TStokFirmaProvider, TStokFirma)
            GRUP_CASE(TStokFormulBirimProvider, TStokFormulBirim)
            GRUP_CASE(TStokIcAdetProvider, TStokIcAdet)
            GRUP_CASE(TStokIcBirimProvider, TStokIcBirim)
            GRUP_CASE(TStokKullanimSekliProvider, TStokKullanimSekli)
            GRUP_CASE(TStokPerakendeUyariProvider, TStokPerakendeUyari)
            GRUP_CASE(TStokRafProvider, TStokRaf)
            GRUP_CASE(TStokReceteUyariProvider, TStokReceteUyari)
            GRUP_CASE(TUlkeProvider, TUlke)
            GRUP_CASE(TSehirProvider, TSehir)
            GRUP_CASE(TIlceProvider, TIlce)
            GRUP_CASE(TTaniProvider, TTani)
            GRUP_CASE(TTevziFirmaProvider, TTevziFirma)
        };
        // Users and institutions by name, without edit form.
        c.push_back({QStringLiteral("TStokKullaniciProvider"),
                     [](TProviderDatabase &db, const QStringList &) {
                         // These users also serve the TKullaniciProvider case, whose own Seed is
                         // empty. That works wherever the cases stand in the table, because all
                         // seeds run before the first test row.
                         db.Add(std::make_unique<TKullanici>(QStringLiteral("AY"), QStringLiteral("AYŞE YILMAZ"),
                                                             QString(), nullptr, true));
                         db.Add(std::make_unique<TKullanici>(QStringLiteral("MK"), QStringLiteral("MEHMET KAYA"),
                                                             QString(), nullptr, true));
                         // The only user created as inactive. TStokKullaniciProvider still lists
                         // this one, while TKullaniciProvider must leave it out; the two expected
                         // lists differ for that reason.
                         db.Add(std::make_unique<TKullanici>(QStringLiteral("ES"), QStringLiteral("ESKİ KULLANICI"),
                                                             QString(), nullptr, false));
                     },
                     [](ObjectManager &m) {
                         auto service = std::make_shared<TKullaniciService>(m);
                         auto provider = std::make_shared<TStokKullaniciProvider>(*service, QStringLiteral("Adi"));
                         return TBoundProvider{service, provider};
                     },
                     {QStringLiteral("AYŞE YILMAZ"), QStringLiteral("MEHMET KAYA"), QStringLiteral("ESKİ KULLANICI")},
                     false});
        c.push_back({QStringLiteral("TKurumProvider"),
                     [](TProviderDatabase &db, const QStringList &) {
                         // Code and name are the same in this row, so it is the next one, OZL
                         // against ÖZEL SİGORTA, that shows the combo lists the name.
                         db.Add(std::make_unique<TKurum>(QStringLiteral("SGK"), QStringLiteral("SGK")));
                         db.Add(std::make_unique<TKurum>(QStringLiteral("OZL"), QStringLiteral("ÖZEL SİGORTA")));
                     },
                     [](ObjectManager &m) {
                         auto service = std::make_shared<TKurumService>(m);
                         auto provider = std::make_shared<TKurumProvider>(*service, QStringLiteral("Adi"));
                         return TBoundProvider{service, provider};
                     },
                     {QStringLiteral("SGK"), QStringLiteral("ÖZEL SİGORTA")},
                     false});
        // The three written by hand (their rows come with the cases above
        // for users; groups and departments here).
        c.push_back({QStringLiteral("TStokUrunGrubuProvider"),
                     [](TProviderDatabase &db, const QStringList &) {
                         db.Add(std::make_unique<TStokUrunGrubu>(QStringLiteral("İLAÇ"), 10, stIlac, 25, false));
                         db.Add(std::make_unique<TStokUrunGrubu>(QStringLiteral("KOZMETİK"), 20, stIlacDisi, 40, false));
                     },
                     [](ObjectManager &m) {
                         auto service = std::make_shared<TStokUrunGrubuService>(m);
                         return TBoundProvider{service, std::make_shared<TStokUrunGrubuProvider>(*service)};
                     },
                     {QStringLiteral("İLAÇ"), QStringLiteral("KOZMETİK")},
                     true});
        c.push_back({QStringLiteral("TStokDepartmanProvider"),
                     [](TProviderDatabase &db, const QStringList &) {
                         db.Add(std::make_unique<TStokDepartman>(QStringLiteral("REÇETELİ"), 10, 1));
                         db.Add(std::make_unique<TStokDepartman>(QStringLiteral("PERAKENDE"), 20, 2));
                     },
                     [](ObjectManager &m) {
                         auto service = std::make_shared<TStokDepartmanService>(m);
                         return TBoundProvider{service, std::make_shared<TStokDepartmanProvider>(*service)};
                     },
                     {QStringLiteral("REÇETELİ"), QStringLiteral("PERAKENDE")},
                     true});
        // Lists users by code, not by name: of the three seeded ones AY and MK are expected, and
        // ES is missing because it is inactive.
        c.push_back({QStringLiteral("TKullaniciProvider"), [](TProviderDatabase &, const QStringList &) {},
                     [](ObjectManager &m) {
                         auto service = std::make_shared<TKullaniciService>(m);
                         return TBoundProvider{service, std::make_shared<TKullaniciProvider>(*service)};
                     },
                     {QStringLiteral("AY"), QStringLiteral("MK")},
                     true});
        return c;
    }();
    return cases;
}

// Reads the entries in the combo's own order. The table promises no order, so callers that expect
// several entries pass both sides through sorted().
QStringList comboTexts(const QComboBox &aCombo)
{
    QStringList texts;
    for (int i = 0; i < aCombo.count(); ++i)
        texts << aCombo.itemText(i);
    return texts;
}

// Works on its own copy, so the caller's list keeps its order. The order is by character code, not
// by the Turkish alphabet: K (U+004B) comes before Ç (U+00C7), which is why a literal list
// compared with the result has KEÇİÖREN ahead of ÇANKAYA.
QStringList sorted(QStringList aList)
{
    aList.sort();
    return aList;
}

} // namespace

// The tests share one database, and Qt Test runs them in the order of declaration.
// importedDistrictsStayTheCitys adds a city and two districts for good, so it stands last: before
// it, the combo test and the count in wrongDisplayPropertyFailsWhenTheComboLoads rely on exactly
// three cities.
class TestProviders : public QObject {
    Q_OBJECT

    TProviderDatabase FDb;

private slots:
    // Seeds the rows of all cases before any test runs; a new case in the table needs no change
    // here.
    void initTestCase()
    {
        FDb.Open();
        for (const TEntityCase &c : entityCases())
            c.Seed(FDb, c.Texts);
    }
    void cleanupTestCase() { FDb.Close(); }

    // A row carries only the index, since the case itself holds function pointers and is no type
    // that QFETCH knows. The row is named after the provider, so a failure report names it.
    void entityProviderFillsItsCombo_data()
    {
        QTest::addColumn<int>("caseIndex");
        for (int i = 0; i < int(entityCases().size()); ++i)
            QTest::newRow(qPrintable(entityCases()[std::size_t(i)].Name)) << i;
    }
    void entityProviderFillsItsCombo()
    {
        QFETCH(int, caseIndex);
        const TEntityCase &c = entityCases()[std::size_t(caseIndex)];
        // Each row gets a new manager, so nothing loaded for one provider can serve another. The
        // order of the locals matters too: the combo is destroyed first, then provider and
        // service, then the manager they work on.
        auto manager = FDb.NewManager();
        const TBoundProvider bound = c.Make(*manager);
        TNorvik_cxEntityComboBox combo;
        combo.SetProvider(bound.Provider, false, false);
        // SetProvider alone has filled the combo; no LoadItems is needed the first time.
        QCOMPARE(sorted(comboTexts(combo)), sorted(c.Texts));
        QCOMPARE(combo.ButtonCount(), c.EditForm ? 2 : 1); // the ellipsis only with an edit form
        // Filling must not select the first entry: index and id both stay at -1.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.GetSelectedItemId(), -1);

        // Each entry stands for its row: id, text and selection by id agree.
        for (int i = 0; i < combo.count(); ++i) {
            // Provider and combo must count positions alike, because the combo's index i is used
            // to ask the provider for the id.
            const int id = bound.Provider->GetItemIdAtPos(i);
            QVERIFY(id > 0);
            QCOMPARE(bound.Provider->GetItemText(combo.ItemObject(i)), combo.itemText(i));
            QCOMPARE(bound.Provider->GetItemId(combo.ItemObject(i)), id);
            combo.ChangeSelectedItem(id);
            QCOMPARE(combo.currentIndex(), i);
            QCOMPARE(combo.GetSelectedItemId(), id);
        }
        // An id no row has selects nothing.
        QCOMPARE(bound.Provider->GetItemById(999999).itemObject, nullptr);
        // The loop left the last entry selected, so -1 here shows that an unknown id clears the
        // selection and does not merely leave it as it was.
        combo.ChangeSelectedItem(999999);
        QCOMPARE(combo.currentIndex(), -1);
        combo.DetachEntities();
    }

    void wrongDisplayPropertyFailsWhenTheComboLoads()
    {
        auto manager = FDb.NewManager();
        TSehirService service(*manager);
        // The constructor stands outside the try block: a wrong property name must pass here and
        // raise only when the combo asks for the items.
        auto provider = std::make_shared<TSehirProvider>(service, QStringLiteral("Yok"));
        TNorvik_cxEntityComboBox combo;
        try {
            combo.SetProvider(provider, false, false);
            // Reached only when SetProvider raised nothing; QFAIL records the failure and returns
            // from the test.
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Property [Yok] Bulunamadı!"));
        }
        // Names match without regard to case.
        TSehirProvider lower(service, QStringLiteral("aCIKLAMA"));
        // The provider is asked directly, without a combo, and finds the three seeded cities
        // through "aCIKLAMA", although the property is written "Aciklama".
        QCOMPARE(lower.GetItemCount(), 3);
        QVERIFY(!lower.GetItemAtPos(0).itemText.isEmpty());
    }

    void lookupGroupEditForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<int>("dialogResult");
        // Ids are known only at run time, so the table holds -2 as a mark that lookupGroupEditForm
        // replaces by the id it has read.
        QTest::addColumn<int>("expectedId"); // -2: the first seeded row's id
        QTest::newRow("blanks only: no new entry") << "  " << "" << 1 << -2;
        QTest::newRow("typed name offered") << "YENİ RAF" << "YENİ RAF" << 1 << -2;
        // The dialog has the first row's id ready here as well, so -1 shows that the result 2, not
        // the selection, decides what is returned.
        QTest::newRow("cancelled") << "X" << "X" << 2 << -1;
    }
    void lookupGroupEditForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, offered);
        QFETCH(int, dialogResult);
        QFETCH(int, expectedId);
        auto manager = FDb.NewManager();
        TStokRafService service(*manager);
        TStokRafProvider provider(service, QStringLiteral("Aciklama"), false, true);
        // Read before the form opens, since the same id is needed twice: as the dialog's selection
        // and as the expected result.
        const int firstId = provider.GetItemIdAtPos(0);
        TAnsweringDialogs dialogs(dialogResult, {firstId});
        // The handler refers to dialogs, and dialogs keeps the hook's registration, so the two end
        // together at the close of the test. editFormNotInstalledTellsTheUser depends on that: it
        // runs next and must find no form.
        dialogs.Kancalar << TProviderEditForms::GenericGrupSecimDialog.Install(
            [&dialogs](const kalmora::orm::ClassMapping &aClass, TGrupBase *aNew, bool aUseKod, bool aUseAciklama) {
                dialogs.Call.ClassName = aClass.ClassName();
                // A missing new entry and one with an empty name both become "". With two blanks
                // typed, this is the value expected.
                dialogs.Call.NewText = aNew ? aNew->Aciklama() : QString();
                dialogs.Call.UseKod = aUseKod;
                dialogs.Call.UseAciklama = aUseAciklama;
                return dialogs.Answer();
            });
        QVERIFY(provider.IsEditFormAvail());
        QCOMPARE(provider.ExecuteEditForm(typed), expectedId == -2 ? firstId : expectedId);
        QCOMPARE(dialogs.Call.Calls, 1);
        // The class name comes from the mapping passed to the hook, which is how one generic
        // dialog can tell which lookup group it is opened for.
        QCOMPARE(dialogs.Call.ClassName, QStringLiteral("TStokRaf"));
        QCOMPARE(dialogs.Call.NewText, offered);
        QVERIFY(!dialogs.Call.UseKod);
        QVERIFY(dialogs.Call.UseAciklama);
    }

    void editFormNotInstalledTellsTheUser()
    {
        // Must exist before ExecuteEditForm, so that the warning is recorded and can be compared
        // as "title|text".
        kalmora::test::TRecordedInteraction recorded;
        auto manager = FDb.NewManager();
        TStokRafService service(*manager);
        TStokRafProvider provider(service, QStringLiteral("Aciklama"));
        // Without a form the result is -1, the same as for a cancelled dialog, so callers need no
        // separate case.
        QCOMPARE(provider.ExecuteEditForm(QString()), -1);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|") + TWindowRegistry::NotRegisteredMessage("TFGenericGrupSecim")});
        QCOMPARE(provider.GetItemCount(), 3);
    }

    void handWrittenEditForms()
    {
        auto manager = FDb.NewManager();
        TStokUrunGrubuService grupService(*manager);
        TStokUrunGrubuProvider grup(grupService);
        {
            // The group list carried changes over to the products: -1000 reaches the combo's hook.
            TAnsweringDialogs dialogs(-1000, {});
            dialogs.Kancalar << TProviderEditForms::StokUrunGrubuSecimDialog.Install([&dialogs](TStokUrunGrubu *aNew) {
                dialogs.Call.NewText = aNew ? aNew->Adi() : QString();
                return dialogs.Answer();
            });
            TNorvik_cxEntityComboBox combo;
            // grup lives on the stack, so this shared_ptr has a deleter that does nothing. The
            // combo is declared in the inner block and is gone before grup.
            combo.SetProvider(std::shared_ptr<TStokUrunGrubuProvider>(&grup, [](auto *) {}), false, false);
            QList<int> closed;
            combo.Properties().SetFuncOfEditFormClosed([&closed](int aId) { closed << aId; });
            // Button 1 is the ellipsis. The dialog's -1000 must arrive unchanged at the hook for
            // the closed form, and since it is not the id of a row, the combo selects nothing.
            combo.ClickButton(1);
            QCOMPARE(closed, QList<int>{-1000});
            QCOMPARE(combo.currentIndex(), -1);
            // The direct call returns the same -1000 and also shows that a typed name reaches the
            // dialog as the name of a new group.
            QCOMPARE(grup.ExecuteEditForm(QStringLiteral("VİTAMİN")), -1000);
            QCOMPARE(dialogs.Call.NewText, QStringLiteral("VİTAMİN"));
        }
        TStokDepartmanService departmanService(*manager);
        TStokDepartmanProvider departman(departmanService);
        {
            // The second department is taken, so a provider that ignored the dialog's selection
            // and returned the first row would be noticed.
            const int id = departman.GetItemIdAtPos(1);
            TAnsweringDialogs dialogs(1, {id});
            dialogs.Kancalar << TProviderEditForms::DepartmanSecDialog.Install([&dialogs](TStokDepartman *aNew) {
                dialogs.Call.NewText = aNew ? aNew->Adi() : QString();
                return dialogs.Answer();
            });
            // A single blank counts as nothing typed: no name is offered, but the dialog still
            // opens and its selection is returned.
            QCOMPARE(departman.ExecuteEditForm(QStringLiteral(" ")), id);
            QVERIFY(dialogs.Call.NewText.isEmpty());
        }
        TKullaniciService kullaniciService(*manager);
        TKullaniciProvider kullanici(kullaniciService);
        {
            TAnsweringDialogs dialogs(2, {});
            // This hook has no parameter for a new entry, so the typed "AY" does not reach the
            // form. Result 2 again gives -1.
            dialogs.Kancalar << TProviderEditForms::KullaniciSecDialog.Install([&dialogs] { return dialogs.Answer(); });
            QCOMPARE(kullanici.ExecuteEditForm(QStringLiteral("AY")), -1);
            QCOMPARE(dialogs.Call.Calls, 1);
        }
    }

    void usersListActiveOnesByCode()
    {
        auto manager = FDb.NewManager();
        TKullaniciService service(*manager);
        TKullaniciProvider provider(service);
        TNorvik_cxEntityComboBox combo;
        // The provider is a local, so the pointer does not own it; the combo is declared later and
        // therefore destroyed earlier.
        combo.SetProvider(std::shared_ptr<TKullaniciProvider>(&provider, [](auto *) {}), false, false);
        QCOMPARE(sorted(comboTexts(combo)), QStringList({QStringLiteral("AY"), QStringLiteral("MK")}));
        // Deactivated on another workstation: the next reload leaves the user out.
        QVERIFY(FDb.connection);
        // The statement goes past the manager, which has already loaded MK as active. The reload
        // must therefore go by what the table now says.
        kalmora::orm::ExecuteStatement(FDb.db, QStringLiteral("UPDATE KULLANICI SET DURUM = 'F' WHERE KOD = 'MK'"));
        // Two steps are needed: LoadList renews the provider's rows, LoadItems then carries them
        // into the combo.
        provider.LoadList();
        combo.LoadItems();
        QCOMPARE(comboTexts(combo), QStringList{QStringLiteral("AY")});
        // The database is shared by the whole class, so MK is made active again for the tests that
        // follow.
        kalmora::orm::ExecuteStatement(FDb.db, QStringLiteral("UPDATE KULLANICI SET DURUM = 'T' WHERE KOD = 'MK'"));
    }

    // The district combo shows the chosen city's districts, which belong to
    // the city. Closing the window detaches what the provider loaded itself
    // and leaves the city's districts alone.
    void importedDistrictsStayTheCitys()
    {
        // Two managers give two separate objects for the same district row. This lets the end of
        // the test tell the provider's own districts, which must go, from the city's, which must
        // stay.
        auto cityManager = FDb.NewManager();
        auto districtManager = FDb.NewManager();
        {
            // The city is added first and the returned reference used, because each district needs
            // its parent when SetUstGrup is called. The later ankara is a different object, loaded
            // through cityManager.
            TSehir &ankara = FDb.Add(std::make_unique<TSehir>(QStringLiteral("06"), QStringLiteral("ANKARA")));
            auto cankaya = std::make_unique<TIlce>(QStringLiteral("0601"), QStringLiteral("ÇANKAYA"));
            cankaya->SetUstGrup(&ankara);
            FDb.Add(std::move(cankaya));
            auto kecioren = std::make_unique<TIlce>(QStringLiteral("0602"), QStringLiteral("KEÇİÖREN"));
            kecioren->SetUstGrup(&ankara);
            FDb.Add(std::move(kecioren));
        }
        TSehirService cities(*cityManager);
        TIlceService districts(*districtManager);
        auto cityProvider = std::make_shared<TSehirProvider>(cities, QStringLiteral("Aciklama"));
        auto districtProvider = std::make_shared<TIlceProvider>(districts, QStringLiteral("Aciklama"));
        TNorvik_cxEntityComboBox cityCombo, districtCombo;
        cityCombo.SetProvider(cityProvider, false, false);
        districtCombo.SetProvider(districtProvider, false, false);
        const int allDistricts = districtCombo.count();
        // Three districts come from the seed and two were just added. The city's two must be fewer
        // than all, or the import would not show.
        QVERIFY(allDistricts >= 5);

        cityCombo.setCurrentIndex(cityCombo.findText(QStringLiteral("ANKARA")));
        auto *ankara = static_cast<TSehir *>(cityCombo.ItemObject(cityCombo.currentIndex()));
        // A copy of the list, but with the city's own pointers; it is compared with the city's
        // list again after detaching.
        const QList<TGrupBase *> own = ankara->AltGruplar().Items();
        QCOMPARE(own.size(), 2);
        districtProvider->ImportExternalList(own);
        QCOMPARE(districtCombo.count(), allDistricts); // shown after LoadItems only
        districtCombo.LoadItems();
        QCOMPARE(sorted(comboTexts(districtCombo)), QStringList({QStringLiteral("KEÇİÖREN"), QStringLiteral("ÇANKAYA")}));
        districtCombo.setCurrentIndex(districtCombo.findText(QStringLiteral("KEÇİÖREN")));
        // The order of the city's districts is not fixed, so the expected id is found by name:
        // index 0 if KEÇİÖREN comes first, else 1.
        QCOMPARE(districtCombo.GetSelectedItemId(), own.at(own.at(0)->Aciklama() == QStringLiteral("KEÇİÖREN") ? 0 : 1)->Id());

        // The id is copied while the object still exists, as it is needed after detaching.
        // Checking that it is cached now gives the later "not cached" its meaning.
        const int loadedId = districts.GetAllList().constFirst()->Id();
        QVERIFY(districts.IsCachedById(loadedId));
        districtCombo.DetachEntities();
        // The district manager gave up what the provider loaded…
        QVERIFY(!districts.IsCachedById(loadedId));
        // …and the city's own districts are untouched.
        QCOMPARE(ankara->AltGruplar().Items(), own);
        // The comparison above looks at pointers only; reading the codes, 0601 and 0602, touches
        // the district objects themselves.
        QCOMPARE(own.at(0)->Kod().left(2), QStringLiteral("06"));
        QCOMPARE(own.at(1)->Kod().left(2), QStringLiteral("06"));
        cityCombo.DetachEntities();

        // An empty list shows no items once the combo reloads.
        TIlceProvider empty(districts, QStringLiteral("Aciklama"));
        empty.ImportExternalList({});
        // An imported empty list still counts as imported: the provider must not fall back on the
        // table, which holds at least five districts.
        QCOMPARE(empty.GetItemCount(), 0);
    }
};

QTEST_MAIN(TestProviders)
#include "tst_providers.moc"
