/*
 * Fills a database in two separate steps: the rows a new database starts with, and optional sample
 * data for trying the program out. Both steps hand one ObjectManager from helper to helper, so an
 * entity saved early can be linked directly by a later card. The initial step goes from roles to
 * their rights, the first user, the product groups and finally the number series, since later rows
 * use ids of earlier ones. The sample step runs in a worker, writes the cards first, then the
 * document sections registered from outside, and last the address list. Errors of both steps end
 * in a message dialog and a false result.
 */
#include "db/DBFeeder.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsText.h"
#include "common/Interaction.h"
#include "data/AdresIslemleri.h"
#include "data/CariService.h"
#include "data/DBInfoService.h"
#include "data/DoktorService.h"
#include "data/HastaService.h"
#include "data/KayitNumarasi.h"
#include "data/KayitNumarasiIslemleri.h"
#include "data/KayitNumarasiService.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KurumService.h"
#include "data/ParametreService.h"
#include "data/EczaneParametreleri.h"
#include "data/StokGrupServices.h"
#include "data/StokUrunGrubu.h"
#include "data/YetkiManager.h"
#include "db/DBConnectionChecks.h"
#include "db/DM.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Errors.h"
#include "platform/orm/ObjectManager.h"

#include <QRandomGenerator>
#include <QSet>

#include <map>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace {

const QString kSuperRol = QStringLiteral("Süper Kullanıcı");
const QString kNormalRol = QStringLiteral("Normal Kullanıcı");

// Tries the two exception types that carry a ready QString before falling back to what(), whose
// bytes are read as UTF-8. The tests run on the dynamic type, so a caller can catch everything as
// std::exception and still show the fuller text.
QString feedErrorText(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const Exception *>(&e))
        return x->Message();
    if (const auto *x = dynamic_cast<const kalmora::orm::Error *>(&e))
        return x->Message();
    return QString::fromUtf8(e.what());
}

// The product groups; a new database starts with the first three, the
// sample data adds the rest.
struct TUrunGrubuTanimi {
    // A plain character pointer keeps the struct usable in a constexpr table, which a QString
    // member would not. The text must end with a zero, because urunGrubu turns it into a QString
    // without passing a length.
    const char16_t *Adi;
    double KdvOrani;
    TStokTipi StokTipi;
    double KarOrani;
};

// The position of a row matters. The first kBaslangicUrunGrubuSayisi rows go into a new database,
// kVarsayilanUrunGrubu is an index into them, and the sample products in stoklar name their group
// by index as well. New groups therefore belong at the end; one inserted at the top would shift
// all of these.
constexpr TUrunGrubuTanimi kUrunGruplari[] = {
    {u"Beşeri İlaç (İthal)", 8, stIlac, 20},
    {u"Beşeri İlaç (Yerli)", 8, stIlac, 20},
    {u"İtriyat", 8, stIlacDisi, 0},
    {u"Tıbbi Malzeme", 18, stIlacDisi, 20},
    {u"Parfümeri", 8, stIlacDisi, 35},
    {u"Veteriner İlaç", 18, stIlacDisi, 20},
    {u"Majistral İlaç", 18, stIlacDisi, 20},
    {u"Zirai İlaç", 18, stIlacDisi, 20},
    {u"Dermokozmetik", 18, stIlacDisi, 35},
};

// Has to stay greater than kVarsayilanUrunGrubu and no larger than the table: the default group is
// read from a list that holds just this many entries, so with 3 the valid default indexes are 0 to
// 2.
constexpr int kBaslangicUrunGrubuSayisi = 3;
constexpr int kVarsayilanUrunGrubu = 1; // "Beşeri İlaç (Yerli)"

// The group of that name, made when missing.
TStokUrunGrubu *urunGrubu(kalmora::orm::ObjectManager &aManager, const TUrunGrubuTanimi &aTanim)
{
    using kalmora::orm::Prop;
    // The lookup goes by name alone. A group that is already there comes back as it is, and its
    // rates and stock type are not overwritten with those of the table.
    TServiceBase<TStokUrunGrubu, TStokUrunGrubuRepository> service(aManager);
    const QString adi = QString::fromUtf16(aTanim.Adi);
    // Take(1) limits the query to one row, so UniqueResult gets at most one even if several groups
    // bear the name.
    if (TStokUrunGrubu *grup = service.GetAll().Where(Prop(QStringLiteral("Adi")) == adi).Take(1).UniqueResult())
        return grup;
    // Until Save has returned, the unique_ptr owns the group, so an exception in between deletes
    // it. Only then does release give the pointer up.
    auto grup = std::make_unique<TStokUrunGrubu>(adi, aTanim.KdvOrani, aTanim.StokTipi, aTanim.KarOrani, false);
    service.Save(grup.get());
    return grup.release(); // the manager holds it now
}

// The social-security institution "SGK", made when missing: the pharmacy's
// Medula prescriptions are gathered under it by default.
TKurum *sgkKurumu(kalmora::orm::ObjectManager &aManager)
{
    using kalmora::orm::Prop;
    // Used by both steps: the initial data creates the institution, and kurumlar later finds the
    // same row here instead of adding a second one. The code is fixed, so no number is taken from
    // the TKurum series.
    TServiceBase<TKurum, TKurumRepository> service(aManager);
    const QString kod = QStringLiteral("SGK");
    if (TKurum *kurum = service.GetAll().Where(Prop(QStringLiteral("Kod")) == kod).Take(1).UniqueResult())
        return kurum;
    // New starts an entity inside the service, Entity gives access to it and Save without an
    // argument stores it. The fields have to be set between the two calls.
    service.New();
    TKurum *kurum = service.Entity();
    kurum->SetKod(kod);
    kurum->SetAdi(kod);
    kurum->SetDurum(true);
    service.Save();
    return kurum;
}

} // namespace

TDBFeeder &TDBFeeder::GetInstance()
{
    // Built on the first call; the language makes this initialization happen once even when
    // threads arrive together.
    static TDBFeeder instance;
    return instance;
}

// Each entry gives the key of a series, the prefix and the total length stored for it. The keys
// are plain strings that have to match those used when a number is drawn: the sample cards below
// ask for "TCari", "TDoktor", "THasta" and "TKurum". Changing one here without the other would
// leave the card asking for a series that this list does not create.
const QList<TDBFeeder::TKayitNumarasiTanimi> &TDBFeeder::KayitNumarasiTanimlari()
{
    static const QList<TKayitNumarasiTanimi> list = {
        {QStringLiteral("TCari"), QStringLiteral("C"), 5},
        {QStringLiteral("TDoktor"), QStringLiteral("D"), 5},
        {QStringLiteral("THasta"), QStringLiteral("H"), 5},
        {QStringLiteral("TKurum"), QStringLiteral("K"), 5},
        // Cards started through the party base, whatever their kind.
        {QStringLiteral("TCariBase"), QStringLiteral("CB"), 7},
        {QStringLiteral("TFatura.sftAlisFaturasi"), QStringLiteral("AF-"), 8},
        {QStringLiteral("TFatura.sftAlisIadeFaturasi"), QStringLiteral("AIF-"), 8},
        {QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PF-"), 8},
        {QStringLiteral("TRecete.sftReceteliSatis"), QStringLiteral("RCT-"), 8},
        {QStringLiteral("TSatisIade.sftSatisIade"), QStringLiteral("SI-"), 8},
        {QStringLiteral("TTakas.sftTakas"), QStringLiteral("TK-"), 8},
        {QStringLiteral("TBorcIlac.sftBorcIlac"), QStringLiteral("BI-"), 8},
        {QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZMD-"), 8},
        {QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HSG-"), 8},
    };
    return list;
}

const QString TDBFeeder::IlkKullaniciKodu = QStringLiteral("norvik");

// Expects a database that does not hold these rows yet: the product groups and the institution are
// looked up first, but the user and the number series are inserted without a check. It neither
// opens nor commits a transaction; that is up to the caller, and an exception passes straight
// through.
void TDBFeeder::CreateInitialEntities(kalmora::orm::ObjectManager &aManager)
{
    // Inside a new database's creation the parts are told as they are done
    // (the rights take a while).
    constexpr int parcalar = 6;
    // Raised before each report, so the first message says 1 of 6 and the last 6 of 6. The total
    // must equal the number of ilerle calls below; a further step with its own report needs
    // parcalar raised too.
    int parca = 0;
    const auto ilerle = [&parca] {
        TDBConnectionChecks::ReportCreationProgress(QStringLiteral("Başlangıç verileri yazılıyor"), ++parca, parcalar);
    };
    TDBInfoService(aManager).SetDataVersion(TDBConnection::ExeDBVersion);

    // No program-parameters row: while it is missing the model's defaults
    // apply, where a row of the bare model would turn every one of them off.

    TRolService rolService(aManager);
    // The super role has to exist first, because its id becomes the parent of the normal role on
    // the next line.
    const int superRolId = KokRolEkle(rolService, kSuperRol)->Id();
    const int normalRolId = AltRolEkle(rolService, kNormalRol, superRolId)->Id();

    TYetkiManager &yetkiManager = TYetkiManager::GetInstance();
    TRolYetkiService rolYetkiService(aManager);
    ilerle();
    // The root role is passed with parent 0 and true; the normal role below is passed with the
    // super role's id as its parent and false. Both start from the same root code of the rights
    // tree.
    yetkiManager.RolYetkileriniOlustur(superRolId, 0, true, TYetkiManager::KokKod, rolYetkiService);
    ilerle();
    yetkiManager.RolYetkileriniOlustur(normalRolId, superRolId, false, TYetkiManager::KokKod, rolYetkiService);
    ilerle();

    TKullaniciService kullaniciService(aManager);
    kullaniciService.New();
    TKullanici *kullanici = kullaniciService.Entity();
    kullanici->SetKod(IlkKullaniciKodu);
    kullanici->SetAdi(QStringLiteral("Norvik Kullanıcısı"));
    kullanici->SetSifre(QString()); // replaced by its verifier at the first login
    kullanici->SetDurum(true);
    // The role is fetched through the manager again, since only its id was kept above.
    kullanici->SetRol(rolService.GetById(superRolId));
    kullaniciService.Save();
    TKullaniciYetkiService kullaniciYetkiService(aManager);
    // Needs the user's id and the role's rights, so it can only come after the user was saved and
    // after the rights of the super role were created.
    yetkiManager.KullaniciyaRolYetkileriniVer(kullanici->Id(), superRolId, rolYetkiService, kullaniciYetkiService);
    ilerle();

    // What the pharmacy's own checks ask for before its first save: product
    // groups with a default for new and imported products, and the Medula
    // institution that the pharmacy parameters' defaults look for.
    QList<TStokUrunGrubu *> gruplar;
    // The list gets the same order as the table, so gruplar.at(1) below is the group of
    // kUrunGruplari[1].
    for (int i = 0; i < kBaslangicUrunGrubuSayisi; ++i)
        gruplar << urunGrubu(aManager, kUrunGruplari[i]);
    sgkKurumu(aManager);
    TEczaneParametreleriService eczaneService(aManager);
    // The parameters are loaded, two fields are changed and the whole object is written back, so
    // the other values stay as LoadParametre delivered them. The groups must already be saved at
    // this point, because their ids are stored here.
    std::unique_ptr<TEczaneParametreleri> eczane = eczaneService.LoadParametre();
    eczane->UrunGrubuID = gruplar.at(kVarsayilanUrunGrubu)->Id();
    eczane->AktarUrunGrubuID = gruplar.at(kVarsayilanUrunGrubu)->Id();
    eczaneService.SaveParametre(*eczane);
    ilerle();

    TKayitNumarasiService numaraService(aManager);
    for (const TKayitNumarasiTanimi &t : KayitNumarasiTanimlari()) {
        numaraService.New();
        TKayitNumarasi *n = numaraService.Entity();
        n->SetAnahtar(t.Anahtar);
        n->SetOnEk(t.OnEk);
        n->SetToplamUzunluk(t.ToplamUzunluk);
        // The last number given out is 0, which means that no number of the series has been used
        // yet.
        n->SetSonNumara(0);
        n->SetSifirlaDoldur(true);
        numaraService.Save();
    }
    ilerle();
}

// Wraps the other overload in a manager and a transaction of its own. Commit is reached only if
// every part succeeded; an exception skips it, shows its text and turns into false, so callers
// need no handler for errors derived from std::exception.
bool TDBFeeder::CreateInitialEntities()
{
    try {
        std::unique_ptr<kalmora::orm::ObjectManager> manager = TDBConnection::GetInstance().CreateObjectManager();
        // Declared after the manager and so destroyed before it, which matters because the
        // transaction comes from the manager's connection.
        std::unique_ptr<kalmora::orm::Transaction> transaction = manager->GetConnection().BeginTransaction();
        CreateInitialEntities(*manager);
        transaction->Commit();
        return true;
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Initial Feed Exception"), feedErrorText(e));
        return false;
    }
}

// --- sample data -------------------------------------------------------------

namespace {

using kalmora::orm::ObjectManager;
using TSatirlar = QList<std::pair<QString, QString>>; // code, description

// --- random texts ---

// A five-letter name.
QString randomName()
{
    return Tools::MakeFirstLettersUpperCase(Tools::RandomWordGenerator(5));
}

// Builds the text digit by digit rather than from one number, so leading zeros are kept and the
// length is exactly aCount: 6 may give "004217". A count of zero gives an empty string.
QString randomDigits(int aCount)
{
    QString r;
    for (int i = 0; i < aCount; ++i)
        r += QChar(u'0' + QRandomGenerator::global()->bounded(10));
    return r;
}

// Random names that do not repeat within one run: titles and names are
// unique on their cards.
class TRandomNames {
public:
    // Draws again until a name turns up that this object has not handed out. The memory lasts as
    // long as the object and knows nothing of names already in the database, so one object has to
    // serve a whole loop.
    QString Next()
    {
        QString name;
        do
            name = randomName();
        while (FUsed.contains(name));
        FUsed.insert(name);
        return name;
    }

private:
    QSet<QString> FUsed;
};

// --- lookup rows ---

template <class S>
auto grupEkle(ObjectManager &aManager, const TSatirlar &aSatirlar)
{
    // Saves one new row per pair for a lookup service S, without looking for an existing code. S
    // has to offer New, Entity and Save, and its entity SetKod and SetAciklama; the entity type is
    // deduced from Entity().
    S service(aManager);
    using T = std::remove_pointer_t<decltype(service.Entity())>;
    // Keeps the order of aSatirlar, which lets callers pick rows by index, as in formlar.at(2) for
    // "Tablet".
    QList<T *> r;
    for (const auto &[kod, aciklama] : aSatirlar) {
        service.New();
        T *e = service.Entity();
        e->SetKod(kod);
        e->SetAciklama(aciklama);
        service.Save();
        r << e; // held by the manager from here on
    }
    return r;
}

// "OG1-001" "Özel Grup 1" … "OG1-003" "Özel Grup 3" for special group aNo.
TSatirlar ozelGrupSatirlari(int aNo)
{
    // The first arg call fills %1 with the group number, the second fills %2 with the row number
    // padded to three digits: aNo 2 and i 3 give "OG2-003". The description does not contain aNo,
    // so the three groups share the same texts.
    TSatirlar r;
    for (int i = 1; i <= 3; ++i)
        r.append({QStringLiteral("OG%1-%2").arg(aNo).arg(i, 3, 10, QLatin1Char('0')),
                  QStringLiteral("Özel Grup %1").arg(i)});
    return r;
}

// Codes "001" … for lists whose sample rows only have a description.
TSatirlar numarali(const QStringList &aAciklamalar)
{
    // The code is the position counted from 1 and padded to three digits, so the entry at index 0
    // gets "001". Reordering the texts changes their codes.
    TSatirlar r;
    for (int i = 0; i < aAciklamalar.size(); ++i)
        r.append({QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')), aAciklamalar.at(i)});
    return r;
}

// Constructing this object writes to the database: three rows for each of the three special groups
// of a card kind, nine in all. The functions below create it once and then pass it by reference
// into their fill lambdas.
template <class S1, class S2, class S3>
struct TOzelGruplar {
    // decltype does not evaluate its operand, so grupEkle is not run here; the expression merely
    // names the list type it returns for this service.
    decltype(grupEkle<S1>(std::declval<ObjectManager &>(), {})) Grup1;
    decltype(grupEkle<S2>(std::declval<ObjectManager &>(), {})) Grup2;
    decltype(grupEkle<S3>(std::declval<ObjectManager &>(), {})) Grup3;

    explicit TOzelGruplar(ObjectManager &aManager)
        : Grup1(grupEkle<S1>(aManager, ozelGrupSatirlari(1))),
          Grup2(grupEkle<S2>(aManager, ozelGrupSatirlari(2))),
          Grup3(grupEkle<S3>(aManager, ozelGrupSatirlari(3)))
    {
    }

    // The i-th row of each group on a card.
    template <class T>
    void Ata(T *aKart, qsizetype i) const
    {
        // The remainder wraps the index around, so i may exceed the number of rows: with three
        // rows, i = 3 takes the first one again. The lists must not be empty, which the three
        // fixed rows per group ensure.
        aKart->SetOzelGrup1(Grup1.at(i % Grup1.size()));
        aKart->SetOzelGrup2(Grup2.at(i % Grup2.size()));
        aKart->SetOzelGrup3(Grup3.at(i % Grup3.size()));
    }
};

// --- cards ---

// Saves a new card of service aService filled by aFill. Without a code of its
// own the card takes the next number of its series, as the card window does.
template <class S, class F>
auto kartEkle(S &aService, TKayitNumarasiService &aNumaralar, const QString &aSeri, const QString &aKod, F aFill)
{
    // The order matters. Code and status are set before aFill, so the lambda may override them,
    // and aFill runs before Save, so its values are stored with the row. aFill is called at once
    // and not kept, which is why callers can capture their loop variables by reference.
    aService.New();
    auto *e = aService.Entity();
    e->SetKod(aKod.isEmpty() ? Generate(aNumaralar, aSeri) : aKod);
    e->SetDurum(true);
    aFill(e);
    aService.Save();
    // The counter moves on only after Save has succeeded, so a card that fails to save does not
    // reach this step. A card with a code of its own, such as "GOK", leaves the series untouched.
    if (aKod.isEmpty())
        IncSeed(aNumaralar, aSeri);
    return e;
}

// Writes the lookup rows first, because the named doctors link to them, then three full cards and
// ten that carry just a random name.
void doktorlar(ObjectManager &m)
{
    const auto branslar = grupEkle<TDoktorBransService>(
        m, {{QStringLiteral("B001"), QStringLiteral("İç Hastalıkları")},
            {QStringLiteral("B002"), QStringLiteral("Göz Hastalıkları")},
            {QStringLiteral("B003"), QStringLiteral("Ortopedi")}});
    const auto uniteler = grupEkle<TDoktorUniteService>(
        m, {{QStringLiteral("U001"), QStringLiteral("Acil Servis")},
            {QStringLiteral("U002"), QStringLiteral("Yoğun Bakım")},
            {QStringLiteral("U003"), QStringLiteral("Radyoloji")}});
    const auto kuruluslar = grupEkle<TDoktorSaglikKurulusService>(
        m, {{QStringLiteral("S001"), QStringLiteral("Sağlık Kuruluşu 1")},
            {QStringLiteral("S002"), QStringLiteral("Sağlık Kuruluşu 2")},
            {QStringLiteral("S003"), QStringLiteral("Sağlık Kuruluşu 3")}});
    const TOzelGruplar<TDoktorOzelGrup1Service, TDoktorOzelGrup2Service, TDoktorOzelGrup3Service> ozel(m);

    TServiceBase<TDoktor, TDoktorRepository> service(m);
    TKayitNumarasiService numaralar(m);
    const QString seri = QStringLiteral("TDoktor");
    const QList<std::pair<QString, QString>> adlar = {{QStringLiteral("Ahmet"), QStringLiteral("Yılmaz")},
                                                      {QStringLiteral("Ayşe"), QStringLiteral("Kaya")},
                                                      {QStringLiteral("Mehmet"), QStringLiteral("Demir")}};
    // The index is used directly on the branch, unit and institution lists, without a remainder.
    // Each has three rows for the three names; a fourth name would need a fourth row in all of
    // them.
    for (qsizetype i = 0; i < adlar.size(); ++i)
        kartEkle(service, numaralar, seri, QString(), [&](TDoktor *d) {
            d->SetAdi(adlar.at(i).first);
            d->SetSoyadi(adlar.at(i).second);
            d->SetBrans(branslar.at(i));
            d->SetUnite(uniteler.at(i));
            d->SetSaglikKurulus(kuruluslar.at(i));
            d->SetDiplomaNo(randomDigits(6));
            ozel.Ata(d, i);
        });
    // These names come straight from randomName and may repeat, unlike the account titles and
    // institution names, which go through TRandomNames.
    for (int i = 0; i < 10; ++i)
        kartEkle(service, numaralar, seri, QString(), [&](TDoktor *d) {
            d->SetAdi(randomName());
            d->SetSoyadi(randomName());
        });
}

void cariler(ObjectManager &m)
{
    const TOzelGruplar<TCariOzelGrup1Service, TCariOzelGrup2Service, TCariOzelGrup3Service> ozel(m);

    TServiceBase<TCari, TCariRepository> service(m);
    TKayitNumarasiService numaralar(m);
    const QString seri = QStringLiteral("TCari");

    // The retail window makes the account of the sales over the counter on
    // its first sale: a database used before keeps that one.
    const QString perakendeKodu = QStringLiteral("Perakende");
    if (TCari *perakende =
            service.GetAll().Where(kalmora::orm::Prop(QStringLiteral("Kod")) == perakendeKodu).Take(1).UniqueResult()) {
        // An existing retail account gets a GLN only if it has none; a number that was already
        // entered is kept, and the other fields are not touched.
        if (perakende->GlnNo().isEmpty()) {
            perakende->SetGlnNo(QStringLiteral("8680000000001"));
            service.Save(perakende);
        }
    } else {
        // The fixed code is passed on so that the lookup above finds this account the next time;
        // no number is drawn from the series for it.
        kartEkle(service, numaralar, seri, perakendeKodu, [](TCari *c) {
            c->SetHesapUnvani(QStringLiteral("Perakende Carisi"));
            c->SetGlnNo(QStringLiteral("8680000000001"));
            c->SetHesapTipi(chtDiger);
        });
    }
    kartEkle(service, numaralar, seri, QString(), [&](TCari *c) {
        c->SetHesapUnvani(QStringLiteral("Örnek Ecza Deposu"));
        c->SetHesapTipi(chtDepolar);
        c->SetYetkili(QStringLiteral("Hasan Öztürk"));
        c->SetGlnNo(QStringLiteral("8680000000018"));
        c->SetAdres1(QStringLiteral("Organize Sanayi Bölgesi 3. Cadde"));
        c->SetAdres2(QStringLiteral("No: 12 Yenimahalle / Ankara"));
        c->SetVergiDairesi(QStringLiteral("Ostim"));
        c->SetVergiNosu(QStringLiteral("1234567890"));
        ozel.Ata(c, 0);
    });
    // The returned pointer is kept because the branches below belong to this account. It has been
    // saved by then, so they can refer to it.
    TCari *eczane = kartEkle(service, numaralar, seri, QString(), [&](TCari *c) {
        c->SetHesapUnvani(QStringLiteral("Örnek Eczanesi"));
        c->SetHesapTipi(chtEczaneler);
        c->SetYetkili(QStringLiteral("Fatma Arslan"));
        c->SetGlnNo(QStringLiteral("8680000000025"));
        ozel.Ata(c, 1);
    });
    TCariSubeService subeler(m);
    for (int i = 1; i <= 3; ++i) {
        subeler.New();
        TCariSube *sube = subeler.Entity();
        sube->SetCari(eczane);
        sube->SetAdi(QStringLiteral("Şube %1").arg(i));
        sube->SetGLN(QStringLiteral("8680000000032"));
        subeler.Save();
    }
    kartEkle(service, numaralar, seri, QString(), [&](TCari *c) {
        c->SetHesapUnvani(QStringLiteral("Yemek Masrafları"));
        c->SetHesapTipi(chtGenelGiderler);
        ozel.Ata(c, 2);
    });
    // One generator for all ten accounts, since titles are compared only within the same object.
    TRandomNames unvanlar;
    for (int i = 0; i < 10; ++i)
        kartEkle(service, numaralar, seri, QString(), [&](TCari *c) {
            c->SetHesapUnvani(unvanlar.Next());
            c->SetHesapTipi(chtGenelGiderler);
            c->SetGlnNo(randomDigits(13));
        });
}

void hastalar(ObjectManager &m)
{
    // The returned lists of the relationships and the units are dropped: the rows are there to be
    // chosen from, and no sample patient is linked to them.
    grupEkle<THastaYakinlikService>(m, {{QStringLiteral("YK-001"), QStringLiteral("Amca")},
                                        {QStringLiteral("YK-002"), QStringLiteral("Dayı")},
                                        {QStringLiteral("YK-003"), QStringLiteral("Elti")}});
    grupEkle<THastaMemurUniteService>(m, {{QStringLiteral("MU-001"), QStringLiteral("Ünite 1")},
                                          {QStringLiteral("MU-002"), QStringLiteral("Ünite 2")},
                                          {QStringLiteral("MU-003"), QStringLiteral("Ünite 3")}});
    const TOzelGruplar<THastaOzelGrup1Service, THastaOzelGrup2Service, THastaOzelGrup3Service> ozel(m);

    TServiceBase<THasta, THastaRepository> service(m);
    TKayitNumarasiService numaralar(m);
    const QString seri = QStringLiteral("THasta");
    struct Kisi {
        QString Adi, Soyadi, TcKimlikNo;
    };
    const QList<Kisi> kisiler = {{QStringLiteral("Zeynep"), QStringLiteral("Çelik"), QStringLiteral("12345678950")},
                                 {QStringLiteral("Mustafa"), QStringLiteral("Şahin"), QStringLiteral("23456789138")},
                                 {QStringLiteral("Elif"), QStringLiteral("Aydın"), QStringLiteral("34567891238")}};
    // The three named patients take special group rows 0, 1 and 2 in turn; the ten random ones
    // after them get no special groups.
    for (qsizetype i = 0; i < kisiler.size(); ++i)
        kartEkle(service, numaralar, seri, QString(), [&](THasta *h) {
            h->SetAdi(kisiler.at(i).Adi);
            h->SetSoyadi(kisiler.at(i).Soyadi);
            h->SetTcKimlikNo(kisiler.at(i).TcKimlikNo);
            ozel.Ata(h, i);
        });
    for (int i = 0; i < 10; ++i)
        kartEkle(service, numaralar, seri, QString(), [&](THasta *h) {
            h->SetAdi(randomName());
            h->SetSoyadi(randomName());
            h->SetTcKimlikNo(randomDigits(10));
        });
}

void kurumlar(ObjectManager &m)
{
    const TOzelGruplar<TKurumOzelGrup1Service, TKurumOzelGrup2Service, TKurumOzelGrup3Service> ozel(m);

    TServiceBase<TKurum, TKurumRepository> service(m);
    TKayitNumarasiService numaralar(m);
    const QString seri = QStringLiteral("TKurum");
    // Usually the row from the initial data; if it is missing, it is created here.
    TKurum *sgk = sgkKurumu(m);
    ozel.Ata(sgk, 0);
    // sgkKurumu had already saved or loaded the row before the special groups were set, so this
    // second save is what stores them.
    service.Save(sgk);
    // Has a code of its own, whereas the institution after it and the random ones pass an empty
    // code and are numbered from the series.
    kartEkle(service, numaralar, seri, QStringLiteral("GOK"), [&](TKurum *k) {
        k->SetAdi(QStringLiteral("GERİ ÖDEME"));
        k->SetGLNNo(QStringLiteral("8680000000049"));
        ozel.Ata(k, 1);
    });
    kartEkle(service, numaralar, seri, QString(), [&](TKurum *k) {
        k->SetAdi(QStringLiteral("GSS"));
        ozel.Ata(k, 2);
    });
    TRandomNames adlar;
    for (int i = 0; i < 10; ++i)
        kartEkle(service, numaralar, seri, QString(), [&](TKurum *k) { k->SetAdi(adlar.Next()); });
}

// --- products ---

void stoklar(ObjectManager &m)
{
    // Filled from the entire table in its order, so an index into kUrunGruplari is also valid
    // here. Groups from the initial data are found by name and only the missing ones are added.
    QList<TStokUrunGrubu *> gruplar;
    for (const TUrunGrubuTanimi &t : kUrunGruplari)
        gruplar << urunGrubu(m, t);

    const QStringList birimler = {QStringLiteral("Adet"), QStringLiteral("Koli"), QStringLiteral("Kutu")};
    const auto formlar = grupEkle<TStokFarmasotikFormService>(
        m, numarali({QStringLiteral("Aerosol"), QStringLiteral("Ampul"), QStringLiteral("Tablet")}));
    const auto sekiller = grupEkle<TStokFarmasotikSekilService>(
        m, numarali({QStringLiteral("Bitab"), QStringLiteral("Blister"), QStringLiteral("Buğu")}));
    const auto farmakolojik = grupEkle<TStokFarmakolojikGrupService>(
        m, {{QStringLiteral("FG1"), QStringLiteral("Farmakolojik Grup 1")},
            {QStringLiteral("FG2"), QStringLiteral("Farmakolojik Grup 2")},
            {QStringLiteral("FG3"), QStringLiteral("Farmakolojik Grup 3")}});
    // The same three texts serve two separate lookup tables, the dose and the maximum dose, each
    // with its own rows coded "001" to "003".
    const QStringList dozlar = {QStringLiteral("3x1 Tok"), QStringLiteral("4x1 Tok"), QStringLiteral("5x1 Aç")};
    const auto doz = grupEkle<TStokDozService>(m, numarali(dozlar));
    const auto azamiDoz = grupEkle<TStokAzamiDozService>(m, numarali(dozlar));
    const auto firmalar = grupEkle<TStokFirmaService>(
        m, numarali({QStringLiteral("Firma 1"), QStringLiteral("Firma 2"), QStringLiteral("Firma 3")}));
    const auto icBirimler = grupEkle<TStokIcBirimService>(m, numarali(birimler));
    grupEkle<TStokFormulBirimService>(m, numarali(birimler));
    const auto butce = grupEkle<TStokButceTalimatiService>(
        m, numarali({QStringLiteral("Bütçe Talimatı 1"), QStringLiteral("Bütçe Talimatı 2"),
                     QStringLiteral("Bütçe Talimatı 3")}));
    const QStringList uyarilar = {QStringLiteral("Antibiyogram İstenecek"), QStringLiteral("Yatan Hastaya Verilecek"),
                                  QStringLiteral("Sağlık Kurulu Raporu Gerekli")};
    // Both warning lists share their texts and differ in the prefix of the code: the first text
    // becomes "P01" for retail and "R01" for prescriptions.
    TSatirlar perakendeUyarilari, receteUyarilari;
    for (int i = 0; i < uyarilar.size(); ++i) {
        perakendeUyarilari.append({QStringLiteral("P%1").arg(i + 1, 2, 10, QLatin1Char('0')), uyarilar.at(i)});
        receteUyarilari.append({QStringLiteral("R%1").arg(i + 1, 2, 10, QLatin1Char('0')), uyarilar.at(i)});
    }
    const auto perakendeUyari = grupEkle<TStokPerakendeUyariService>(m, perakendeUyarilari);
    const auto receteUyari = grupEkle<TStokReceteUyariService>(m, receteUyarilari);
    const TOzelGruplar<TStokOzelGrup1Service, TStokOzelGrup2Service, TStokOzelGrup3Service> ozel(m);
    const auto kullanimSekilleri = grupEkle<TStokKullanimSekliService>(
        m, {{QStringLiteral("KS1"), QStringLiteral("Harici Sürülecek")}, {QStringLiteral("KS2"), QStringLiteral("Oral")}});

    // Grup is an index into gruplar and must stay below the number of groups in kUrunGruplari.
    struct Urun {
        QString Barkod, Adi;
        int Grup;
    };
    const QList<Urun> urunler = {
        {QStringLiteral("8690000000012"), QStringLiteral("Parasetamol 500 Mg 20 Tablet"), 1},
        {QStringLiteral("8690000000029"), QStringLiteral("İbuprofen 400 Mg 20 Tablet"), 1},
        {QStringLiteral("8690000000036"), QStringLiteral("Amoksisilin 1000 Mg 16 Tablet"), 0},
        {QStringLiteral("8690000000043"), QStringLiteral("Steril Gazlı Bez 10x10 Cm"), 2},
    };
    TServiceBase<TStok, TStokRepository> service(m);
    for (qsizetype i = 0; i < urunler.size(); ++i) {
        const Urun &u = urunler.at(i);
        TStokUrunGrubu *grup = gruplar.at(u.Grup);
        // The stock type of the group decides how the product is filled. The gauze has group 2,
        // "İtriyat", which is stIlacDisi, so it becomes a product the patient pays for; groups 0
        // and 1 are stIlac and lead to rhtIlac.
        const bool ilac = grup->StokTipi() == stIlac;
        auto stok = std::make_unique<TStok>(u.Barkod, u.Adi, grup, rtSatisiSerbest,
                                            ilac ? rhtIlac : rhtBedeliniHastaOdeyecek);
        stok->SetDurum(true);
        stok->SetFirma(firmalar.at(i % firmalar.size()));
        stok->SetIcBirim(icBirimler.at(0));
        stok->SetIcadedi(1);
        ozel.Ata(stok.get(), i);
        // Form, dose, warnings and the like are set for medicines alone. The remainder spreads the
        // rows: the third product, i = 2, gets the shape "Buğu" and the dose "5x1 Aç", while the
        // form is "Tablet" for all of them, as their names say.
        if (ilac) {
            stok->SetFarmasotikForm(formlar.at(2));
            stok->SetFarmasotikSekil(sekiller.at(i % sekiller.size()));
            stok->SetFarmakolojikGrup(farmakolojik.at(i % farmakolojik.size()));
            stok->SetDoz(doz.at(i % doz.size()));
            stok->SetAzamiDoz(azamiDoz.at(i % azamiDoz.size()));
            stok->SetKullanimSekli(kullanimSekilleri.at(1));
            stok->SetButceTalimati(butce.at(i % butce.size()));
            stok->SetPerakendeUyari(perakendeUyari.at(i % perakendeUyari.size()));
            stok->SetReceteUyari(receteUyari.at(i % receteUyari.size()));
        } else {
            stok->SetKullanimSekli(kullanimSekilleri.at(0));
        }
        // Saved after all links are set, so that the row is written complete. If Save throws, the
        // unique_ptr still owns the product.
        service.Save(stok.get());
        stok.release(); // the manager holds it now
    }
}

// A list without a value means that the source had none, and it is reported as an exception; it is
// not the same as a list with empty content.
void adresler(ObjectManager &m, const std::optional<QByteArray> &liste, const TDBFeeder::TSampleProgress &aProgress)
{
    if (!liste)
        throw Exception(QStringLiteral("Adres listesi (%1) bulunamadı!").arg(TDM::AdresListesiAdi));
    const QStringList satirlar = TDM::AdresSatirlari(*liste);
    TUlkeSehirIlceSemtMahalleService service(m);
    TDM::AdresListesiniIsle(service, satirlar, [&](int aSatir, const QString &aText) {
        aProgress(aText, 100.0 * aSatir / satirlar.size());
    });
}

// --- document sections ---

struct TBelgeBolumu {
    QString Key;
    QString Text;
    // The percentage shown when the section starts, on the same scale as the 10 to 50 of the card
    // steps.
    double Position;
};

// The table fixes which sections exist and the order in which they run. SampleDocumentSectionKeys
// and the loop in CreateSampleEntities both read it, so a new section has to be entered here
// before it can be registered.
const QList<TBelgeBolumu> &belgeBolumleri()
{
    static const QList<TBelgeBolumu> list = {
        {QStringLiteral("invoices"), QStringLiteral("Fatura Kayıtları Oluşturuluyor..."), 60},
        {QStringLiteral("officialInvoices"), QStringLiteral("Resmi Fatura Kayıtları Oluşturuluyor..."), 60},
        {QStringLiteral("swaps"), QStringLiteral("Takas Kayıtları Oluşturuluyor..."), 70},
        {QStringLiteral("prescriptions"), QStringLiteral("Reçete Kayıtları Oluşturuluyor..."), 80},
        {QStringLiteral("owedDrugs"), QStringLiteral("Borç İlaç Kayıtları Oluşturuluyor..."), 90},
        {QStringLiteral("orderPreparation"), QStringLiteral("Sipariş Hazırlama Kayıtları Oluşturuluyor..."), 95},
    };
    return list;
}

std::map<QString, TDBFeeder::TSampleSection> &kayitliBelgeBolumleri()
{
    // Kept in a function-local static, so it is ready whenever the first registration arrives,
    // even from the initialization of another static object.
    static std::map<QString, TDBFeeder::TSampleSection> sections;
    return sections;
}

} // namespace

const QStringList &TDBFeeder::SampleDocumentSectionKeys()
{
    // Computed once from the table, so the keys cannot drift away from the sections that are
    // actually run.
    static const QStringList keys = [] {
        QStringList r;
        for (const TBelgeBolumu &b : belgeBolumleri())
            r << b.Key;
        return r;
    }();
    return keys;
}

// An unknown key is refused at once, because the run looks up table keys only: a section
// registered under a misspelt key would otherwise never be called and nobody would be told. The
// caller receives the THookRegistration that InstallInto returns for the entry.
THookRegistration TDBFeeder::SetSampleDocumentSection(const QString &aKey, TSampleSection aSection)
{
    if (!SampleDocumentSectionKeys().contains(aKey))
        throw std::invalid_argument("unknown sample document section: " + aKey.toStdString());
    return InstallInto(kayitliBelgeBolumleri(), aKey, std::move(aSection));
}

// A null aAdresKaynagi means that no addresses are written. With a source given but no list in it,
// the address step fails with a message, after the cards and sections have been worked through.
// The result is true only if the whole run ended without an exception.
bool TDBFeeder::CreateSampleEntities(TDM *aAdresKaynagi, const TSampleProgress &aProgress)
{
    // The main data module's list is read here, on its own thread.
    const bool adresYaz = aAdresKaynagi != nullptr;
    // Reading it before the worker starts keeps the data module out of the worker, which sees just
    // the copied bytes. adresYaz is kept apart because an empty optional alone could not tell "not
    // wanted" from "not found".
    const std::optional<QByteArray> adresListesi =
        aAdresKaynagi ? aAdresKaynagi->mxsGenel().Content(TDM::AdresListesiAdi) : std::optional<QByteArray>();
    // A copy of the sections: a section may change the registrations while it runs.
    const std::map<QString, TSampleSection> bolumler = kayitliBelgeBolumleri();
    try {
        // In a worker thread on a connection of its own, behind the waiting
        // window; every service works on that connection's manager.
        TDBConnection::GetInstance().RunInWorker(
            QStringLiteral("Lütfen Bekleyiniz..."), QString(), 100, false,
            [&](TDataConnection &aConnection, IProgress &aWindow) {
                // Without a callback from the caller the text goes to the waiting window, with the
                // position cut to a whole number. A callback that is given replaces the window
                // updates and is called from inside the worker, so it must be able to run there.
                const TSampleProgress progress = aProgress ? aProgress : [&aWindow](const QString &aText, double aPosition) {
                    aWindow.Update(int(aPosition), aText);
                };
                // One manager for the whole run: the document sections receive the same one that
                // the card functions have just filled. It lives inside the worker function, so
                // entity pointers must not be carried out of it.
                ObjectManager m(aConnection.Orm(), true);

                progress(QStringLiteral("Doktor Kayıtları Oluşturuluyor..."), 10);
                doktorlar(m);
                progress(QStringLiteral("Cari Kayıtları Oluşturuluyor..."), 20);
                cariler(m);
                progress(QStringLiteral("Hasta Kayıtları Oluşturuluyor..."), 30);
                hastalar(m);
                progress(QStringLiteral("Kurum Kayıtları Oluşturuluyor..."), 40);
                kurumlar(m);
                progress(QStringLiteral("Stok Kayıtları Oluşturuluyor..."), 50);
                stoklar(m);

                // Goes through the table and not through the map, whose order would be
                // alphabetical by key and would put "orderPreparation" before "prescriptions" and
                // "swaps".
                for (const TBelgeBolumu &b : belgeBolumleri()) {
                    const auto it = bolumler.find(b.Key);
                    // A section nobody registered is passed over without a progress message, so
                    // the run also works with none registered at all.
                    if (it == bolumler.end())
                        continue;
                    progress(b.Text, b.Position);
                    it->second(m);
                }

                if (adresYaz) {
                    // The position starts again at 0, because adresler reports its own progress
                    // from the share of lines processed.
                    progress(QStringLiteral("Adres Kayıtları Oluşturuluyor..."), 0);
                    adresler(m, adresListesi, progress);
                }
            });
        return true;
    } catch (const EAbort &) {
        // This handler stands before the general one, so an abort returns false without the dialog
        // that other errors bring up.
        return false; // said nothing by design
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Sample Feed Exception"), feedErrorText(e));
        return false;
    }
}
