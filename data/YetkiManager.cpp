/*
 * Answers whether the current user may perform an action in a section, and maintains the rights
 * rows of roles and users behind that answer. At first use the table of sections is expanded into
 * a tree of permission nodes and an index by code. Loading a user copies that user's codes and
 * flags into a hash; a check then builds a dotted code from section, date and action, tests it
 * against the index and reads the hash. Role rows are generated from the tree, and user rows can
 * be copied from role rows, so all of them share the same codes.
 */
#include "data/YetkiManager.h"

#include "common/ApplicationExceptions.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciYetkiService.h"
#include "data/RolYetkiService.h"
#include "data/YetkiBase.h"
#include "platform/orm/Mapping.h"

#include <QDate>
#include <QHash>
#include <functional>

namespace {

// G: sub-sections only; S: the five actions; V: view only; D: old and current date, five actions each.
enum class Tur { G, S, V, D };

// Segment becomes part of the dotted code that is also stored in the rights rows, so changing one
// separates existing rows from the catalogue. The strings are decoded with fromUtf8 and must be
// UTF-8.
struct Bolum {
    int Seviye; // 1 directly below the root
    const char *Segment;
    const char *Adi;
    Tur BolumTuru;
};

// The catalogue, depth first; the level gives the parent (the last entry one level up).
// clang-format off
const Bolum kKatalog[] = {
    {1, "alışlar", "Alışlar", Tur::G},
    {2, "alışfaturası", "Alış Faturası", Tur::D},
    {2, "alışiadefaturası", "Alış İade Faturası", Tur::D},
    {2, "carihareketişlemleri", "Cari Hareket İşlemleri", Tur::D},
    {2, "siparişhazırlama", "Sipariş Hazırlama", Tur::S},
    {2, "verilensiparişler", "Verilen Siparişler", Tur::S},
    {1, "satışlar", "Satışlar", Tur::G},
    {2, "perakendesatışlar", "Perakende Satışlar", Tur::D},
    {2, "reçetelisatışlar", "Reçeteli Satışlar", Tur::D},
    {2, "satışiadelerigirişi", "Satış İadeleri Girişi", Tur::D},
    {2, "borçilaçtakibi", "Borç İlaç Takibi", Tur::D},
    {2, "fiyatgör", "Fiyat Gör", Tur::V},
    {2, "ebelgeyönetimi", "E-Belge Yönetimi", Tur::V},
    {2, "kesilenfaturalar", "Kesilen Faturalar", Tur::S},
    {1, "stoklar", "Stoklar", Tur::G},
    {2, "takasişlemleri", "Takas İşlemleri", Tur::D},
    {2, "hızlıstokgirişi", "Hızlı Stok Girişi", Tur::D},
    {2, "stoksayımfişi", "Stok Sayım Fişi", Tur::D},
    {2, "miadıdolanvezayiatçıkışları", "Miadı Dolan Ve Zayiat Çıkışları", Tur::D},
    {1, "tanımlar", "Tanımlar", Tur::G},
    {2, "ürüntanımları", "Ürün Tanımları", Tur::S},
    {2, "caritanımları", "Cari Tanımları", Tur::S},
    {2, "hastatanımları", "Hasta Tanımları", Tur::S},
    {2, "kurumtanımları", "Kurum Tanımları", Tur::S},
    {2, "doktortanımları", "Doktor Tanımları", Tur::S},
    {2, "roltanımları", "Rol Tanımları", Tur::S},
    {2, "kullanıcıtanımları", "Kullanıcı Tanımları", Tur::S},
    {2, "çalıntıreçeteler", "Çalıntı Reçeteler", Tur::S},
    {2, "programayarları", "Program Ayarları", Tur::V},
    {2, "eczanetanımları", "Eczane Tanımları", Tur::V},
    {1, "fiyatlar", "Fiyatlar", Tur::G},
    {2, "hızlıfiyatdeğişikliği", "Hızlı Fiyat Değişikliği", Tur::S},
    {2, "fiyatbandrolbasımı", "Fiyat Bandrol Basımı", Tur::S},
    {1, "analizler", "Analizler", Tur::G},
    {2, "cirokarlılıkvetahsilatanalizi", "Ciro Karlılık ve Tahsilat Analizleri", Tur::V},
    {1, "raporlar", "Raporlar", Tur::G},
    {2, "stokraporlari", "Stok Raporları", Tur::G},
    {3, "ürünlistesi", "Ürünler Listesi", Tur::V},
    {3, "hareketgörmeyenürünlerlistesi", "Hareket Görmeyen Ürünler Listesi", Tur::V},
    {3, "stokhareketlerilistesi", "Stok Hareketleri Listesi", Tur::V},
    {3, "stokfazlasıürünlerlistesi", "Stok Fazlası Ürünler Listesi", Tur::V},
    {3, "miadıdolacakürünlerlistesi", "Miadı Dolacak Ürünler Listesi", Tur::V},
    {3, "alışfaturalistesi", "Alış Fatura Listesi", Tur::V},
    {3, "takaslarlistesi", "Takaslar Listesi", Tur::V},
    {3, "zamalanürünfirmalarlistesi", "Zam Alan Ürün Firmalar Listesi", Tur::V},
    {3, "bitimsüresidolacakilaçlarlistesi", "Bitim Süresi Dolacak İlaçlar Listesi", Tur::V},
    {3, "serisondurumlistesi", "Seri Son Durum Listesi", Tur::V},
    {3, "serihareketlerilistesi", "Seri Hareketleri Listesi", Tur::V},
    {3, "satışkarlılık", "Satış Karlılık", Tur::V},
    {2, "cariraporları", "Cari Raporlar", Tur::G},
    {3, "carisondurumlistesi", "Cari Son Durum Listesi", Tur::V},
    {3, "hareketgörmeyencarilerlistesi", "Hareket Görmeyen Cariler Listesi", Tur::V},
    {3, "carihareketlerlistesi", "Cari Hareketler Listesi", Tur::V},
    {3, "gelenfaturalarlistesi", "Gelen Faturalar Listesi", Tur::V},
    {3, "kesilenfaturalarlistesi", "Kesilen Faturalar Listesi", Tur::V},
    {3, "odenecekkdvhesaplama", "Ödenecek Kdv Hesaplama", Tur::V},
    {3, "gelirgidersimulasyonu", "Gelir Gider Simülasyonu", Tur::V},
    {2, "reçeteraporları", "Reçete Raporları", Tur::G},
    {3, "kurumreceteraporları", "Kurum Reçete Raporları", Tur::G},
    {4, "kurumlarlistesi", "Kurumlar Listesi", Tur::V},
    {4, "kurumreçetelerilistesi", "Kurum Reçeteleri Listesi", Tur::V},
    {4, "kurumaaithastalarlistesi", "Kuruma Ait Hastalar Listesi", Tur::V},
    {3, "doktorreçeteraporları", "Doktor Reçete Raporları", Tur::G},
    {4, "doktorlarlistesi", "Doktorlar Listesi", Tur::V},
    {4, "doktorreçetelerilistesi", "Doktor Reçeteleri Listesi", Tur::V},
    {4, "doktorilaçlarılistesi", "Doktora İlaçları Listesi", Tur::V},
    {3, "hastareçeteraporları", "Hasta Reçete Raporları", Tur::G},
    {4, "hastalarlistesi", "Hastalar Listesi", Tur::V},
    {4, "hastareçetelerilistesi", "Hasta Reçeteleri Listesi", Tur::V},
    {4, "hastailaçlarılistesi", "Hasta İlaçları Listesi", Tur::V},
    {3, "kymtreçetelerlistesi", "Kırmızı-Yeşil-Mor-Turuncu-Kontrola Tabi Reçeteler", Tur::V},
    {3, "reçetekayıtdefteri", "Reçete Kayıt Defteri", Tur::V},
    {2, "takibizorunluilaçlistesi", "Takibi Zorunlu İlaç Listesi", Tur::V},
    {2, "borçluhastalarraporu", "Borçlu Hastalar Raporu", Tur::V},
    {2, "adresetiketbasımı", "Adres Etiket Basımı", Tur::V},
    {2, "kasaraporu", "Kasa Raporu", Tur::V},
    {2, "envanterhazırlama", "Envanter Hazırlama", Tur::V},
    {2, "kullanıcıtakipraporu", "Kullanıcı Takip Raporu", Tur::V},
    {1, "hizmetler", "Hizmetler", Tur::G},
    {2, "smsgönderme", "Sms Gönderme", Tur::S},
};
// clang-format on

const QString kEskiTarih = QStringLiteral("eskitarih");
const QString kGuncelTarih = QStringLiteral("günceltarih");

// The five segments must match those of AksiyonSegmenti; a difference would make the check find no
// such right in the catalogue and refuse it.
void AksiyonlariEkle(TUygulamaYetkisi *aBolum)
{
    aBolum->AltYetkiEkle(QStringLiteral("yeni"), QStringLiteral("Yeni"));
    aBolum->AltYetkiEkle(QStringLiteral("sil"), QStringLiteral("Sil"));
    aBolum->AltYetkiEkle(QStringLiteral("düzelt"), QStringLiteral("Düzelt"));
    aBolum->AltYetkiEkle(QStringLiteral("yazdır"), QStringLiteral("Yazdır"));
    aBolum->AltYetkiEkle(QStringLiteral("görüntüle"), QStringLiteral("Görüntüle"));
}

// Below the section itself, Tur::S adds 5 nodes, Tur::V adds 1 and Tur::D adds 12: two date nodes
// with 5 actions each.
void AltlariniEkle(TUygulamaYetkisi *aBolum, Tur aTur)
{
    switch (aTur) {
    case Tur::G: break;
    case Tur::S: AksiyonlariEkle(aBolum); break;
    case Tur::V: aBolum->AltYetkiEkle(QStringLiteral("görüntüle"), QStringLiteral("Görüntüle")); break;
    case Tur::D:
        AksiyonlariEkle(aBolum->AltYetkiEkle(kEskiTarih, QStringLiteral("Eski Tarihe")));
        AksiyonlariEkle(aBolum->AltYetkiEkle(kGuncelTarih, QStringLiteral("Güncel Tarihe")));
        break;
    }
}

// Parent before children, children in their order.
void Dolas(const TUygulamaYetkisi *aNode, const std::function<void(const TUygulamaYetkisi *)> &aVisit)
{
    aVisit(aNode);
    for (const TUygulamaYetkisi *child : aNode->AltYetkiler())
        Dolas(child, aVisit);
}

// The code without its last segment; empty for the root.
QString UstKod(const QString &aKod)
{
    const qsizetype dot = aKod.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : aKod.left(dot);
}

// Both an invalid date and the ORM's empty date count as no date; the time of day is ignored.
bool TarihYok(const QDateTime &aTarih)
{
    return !aTarih.isValid() || aTarih.date() == kalmora::orm::EmptyDateTime().date();
}

} // namespace

const QString TYetkiManager::KokKod = QStringLiteral("kalmora");

// The inner static is the object; the outer one ensures that the catalogue is built once, before a
// caller receives the manager. C++ makes concurrent first calls wait for this.
TYetkiManager &TYetkiManager::GetInstance()
{
    static TYetkiManager *instance = [] {
        static TYetkiManager manager;
        manager.UygulamaYetkileriniOlustur();
        return &manager;
    }();
    return *instance;
}

// Expands kKatalog into the tree, then indexes the nodes by code. The index and the stored tree
// are filled last, so an exception while nodes are being added leaves both unchanged. Running it
// again after a success raises.
void TYetkiManager::UygulamaYetkileriniOlustur()
{
    if (FUygulamaYetkileri.count(KokKod))
        throw Exception(QStringLiteral("Yetki Adı daha önce kullanılmış!"));
    auto kok = std::make_unique<TUygulamaYetkisi>(KokKod, QStringLiteral("Kalmora"));
    // The last node added on each level: the parent of the next deeper entry.
    QList<TUygulamaYetkisi *> yol{kok.get()};
    for (const Bolum &b : kKatalog) {
        // Cuts the path back to the parent's level. With root, alışlar and alışfaturası on the
        // path, the next level 2 entry shrinks it to root and alışlar, so last() is alışlar. An
        // entry may be at most one level deeper than the one before it: a bigger jump would pad
        // the list with null pointers and leave no parent.
        yol.resize(b.Seviye);
        TUygulamaYetkisi *bolum = yol.last()->AltYetkiEkle(QString::fromUtf8(b.Segment), QString::fromUtf8(b.Adi));
        AltlariniEkle(bolum, b.BolumTuru);
        yol.append(bolum);
    }
    // Indexes the date and action nodes as well as the sections. The plain pointers stay valid
    // after the move below, which transfers ownership without moving the nodes.
    Dolas(kok.get(), [this](const TUygulamaYetkisi *aNode) { FKatalogKodlari.insert(aNode->Kod(), aNode); });
    FUygulamaYetkileri.emplace(KokKod, std::move(kok));
}

const TUygulamaYetkisi *TYetkiManager::UygulamaYetkisi(const QString &aKokKod) const
{
    const auto it = FUygulamaYetkileri.find(aKokKod);
    return it == FUygulamaYetkileri.end() ? nullptr : it->second.get();
}

// Gives the last segment of a right's code. yatHepsi is no single action and raises, as does a
// value outside the enum.
QString TYetkiManager::AksiyonSegmenti(TYetkiAksiyonTipi aAksiyon)
{
    switch (aAksiyon) {
    case yatYeni: return QStringLiteral("yeni");
    case yatDuzelt: return QStringLiteral("düzelt");
    case yatSil: return QStringLiteral("sil");
    case yatGoruntule: return QStringLiteral("görüntüle");
    case yatYazdir: return QStringLiteral("yazdır");
    case yatHepsi: break;
    }
    throw Exception(QStringLiteral("Yetki Aksiyon Tipi Hepsi Olamaz!"));
}

// The service lives only for this call, which is enough because the overload copies codes and
// flags and keeps no row pointers.
void TYetkiManager::AktifKullaniciYetkileriniYukle(int aKullaniciId, bool aAdmin, bool aIleriTarihYasak)
{
    TKullaniciYetkiService service;
    AktifKullaniciYetkileriniYukle(GetYetkiListByKullaniciID(service, aKullaniciId), aAdmin, aIleriTarihYasak);
}

// Replaces the rights that later checks read. The old set is cleared first and the new one is
// built aside, so a duplicate code raises with the stored set empty rather than half filled; the
// two flags already have their new values by then.
void TYetkiManager::AktifKullaniciYetkileriniYukle(const QList<TKullaniciYetki *> &aYetkiler, bool aAdmin,
                                                   bool aIleriTarihYasak)
{
    FAdmin = aAdmin;
    FIleriTarihYasak = aIleriTarihYasak;
    FAktifKullaniciYetkileri.clear();
    QHash<QString, bool> yetkiler;
    for (const TKullaniciYetki *y : aYetkiler) {
        if (yetkiler.contains(y->Kod()))
            throw Exception(QStringLiteral("[%1] yetkisi birden fazla kayıtlı!").arg(y->Kod()));
        yetkiler.insert(y->Kod(), y->Yetkili());
    }
    FAktifKullaniciYetkileri = std::move(yetkiler);
}

void TYetkiManager::SetIleriTarihIslemYetkisi(bool aIleriTarihYasak)
{
    FIleriTarihYasak = aIleriTarihYasak;
}

bool TYetkiManager::GetAktifKullaniciYetkisi(TYetkiAksiyonTipi aAksiyon, const QString &aBolumKod,
                                             const QDateTime &aIslemTarihi) const
{
    return GetAktifKullaniciBolumYetkisiWithTarih(aAksiyon, aBolumKod, aIslemTarihi);
}

// Turns section, date and action into the stored code. For "satışlar.perakendesatışlar", yatYeni
// and today or no date, it reads "kalmora.satışlar.perakendesatışlar.günceltarih.yeni"; for an
// earlier day the date segment is "eskitarih". A section of kind V asked for yatYeni gives false,
// because the catalogue has no such node.
bool TYetkiManager::GetAktifKullaniciBolumYetkisiWithTarih(TYetkiAksiyonTipi aAksiyon, const QString &aBolumKod,
                                                           const QDateTime &aIslemTarihi) const
{
    // Comes first, so an administrator needs no loaded rows and the action isn't examined.
    if (FAdmin)
        return true;
    const QString bolum = KokKod + QLatin1Char('.') + aBolumKod;
    const bool tarihsiz = TarihYok(aIslemTarihi);
    const QDate gun = tarihsiz ? QDate() : aIslemTarihi.date();
    const QDate bugun = QDate::currentDate();
    // A day after today is decided by this flag alone, without a look at the catalogue or the
    // rows. Days are compared, not times, so later today still counts as today.
    if (!tarihsiz && gun > bugun)
        return !FIleriTarihYasak;
    const QString tarihSegmenti = tarihsiz || gun == bugun ? kGuncelTarih : kEskiTarih;
    if (!FKatalogKodlari.contains(bolum)) {
        // Not in the catalogue: the stored rows alone can answer.
        return GetAktifKullaniciBolumYetkisi(
            aAksiyon, tarihsiz ? bolum : bolum + QLatin1Char('.') + tarihSegmenti);
    }
    // A dated section keeps its rights only under its two dates.
    const QString tarihli = bolum + QLatin1Char('.') + tarihSegmenti;
    // Sections of kind S or V have no date nodes, so the key falls back to the bare section.
    const QString anahtar = FKatalogKodlari.contains(tarihli) ? tarihli : bolum;
    // Tested first because the lookup below raises for a code without a row; a right outside the
    // catalogue is refused instead.
    if (!FKatalogKodlari.contains(anahtar + QLatin1Char('.') + AksiyonSegmenti(aAksiyon)))
        return false; // the section has no such right to grant
    return GetAktifKullaniciBolumYetkisi(aAksiyon, anahtar);
}

// Reads the flag stored under section plus action. A missing row raises instead of counting as
// refused; the message names the section without the action.
bool TYetkiManager::GetAktifKullaniciBolumYetkisi(TYetkiAksiyonTipi aAksiyon, const QString &aTamBolumKod) const
{
    const QString kod = aTamBolumKod + QLatin1Char('.') + AksiyonSegmenti(aAksiyon);
    const auto it = FAktifKullaniciYetkileri.constFind(kod);
    if (it == FAktifKullaniciYetkileri.constEnd())
        throw Exception(QStringLiteral("[%1]\r\nYetki Kodu Bulunamadı!").arg(aTamBolumKod));
    return it.value();
}

// Returns quietly when the right is there, else raises the exception type of the action.
// Exceptions from the lookup itself, such as a missing row, pass through unchanged.
void TYetkiManager::CheckAktifKullaniciYetkisi(TYetkiAksiyonTipi aAksiyon, const QString &aBolumKod,
                                               const QDateTime &aIslemTarihi) const
{
    if (GetAktifKullaniciYetkisi(aAksiyon, aBolumKod, aIslemTarihi))
        return;
    switch (aAksiyon) {
    // Reached when a forbidden future date returned false before the action was looked at;
    // otherwise AksiyonSegmenti has already raised for yatHepsi.
    case yatHepsi: throw Exception(QStringLiteral("Yetki Tipi Hepsi Olamaz!"));
    case yatYeni: throw EYeniYetkisiYok(ExceptionMessages::YeniYetkisiYok);
    case yatDuzelt: throw EDuzeltYetkisiYok(ExceptionMessages::DuzeltYetkisiYok);
    case yatSil: throw ESilYetkisiYok(ExceptionMessages::SilYetkisiYok);
    case yatGoruntule: throw EGoruntuleYetkisiYok(ExceptionMessages::GoruntuleYetkisiYok);
    case yatYazdir: throw EYazdirYetkisiYok(ExceptionMessages::YazdirYetkisiYok);
    }
}

// Rebuilds a role's rows from the catalogue tree of aKokKod. Each flag is taken from the role
// aRootRolId where that has a row for the code, else from aVarsayilan; 0 means no such source
// role. An unknown root code is rejected before anything is deleted.
void TYetkiManager::RolYetkileriniOlustur(int aRolId, int aRootRolId, bool aVarsayilan, const QString &aKokKod,
                                          TRolYetkiService &aRolYetkiService)
{
    const TUygulamaYetkisi *kok = UygulamaYetkisi(aKokKod);
    if (!kok)
        throw Exception(QStringLiteral("Yetki bulunamadı!"));
    RolYetkileriniSil(aRolId, aRolYetkiService);

    QHash<QString, int> satirIdleri; // code -> id of the row created for it
    Dolas(kok, [&](const TUygulamaYetkisi *node) {
        // Dolas visits parents first, so their row ids are already in the map; the root has no
        // parent and gets 0.
        const int ustId = node->UstYetki() ? satirIdleri.value(node->UstYetki()->Kod(), 0) : 0;
        bool yetkili = aVarsayilan;
        if (aRootRolId != 0) {
            if (const TRolYetki *ust = GetByYetkiKod(aRolYetkiService, aRootRolId, node->Kod()))
                yetkili = ust->Yetkili();
        }
        auto row = std::make_unique<TRolYetki>(node->Kod(), node->Adi(), ustId);
        row->SetYetkili(yetkili);
        row->SetRolId(aRolId);
        // Must come before Id() is read below, since children refer to the saved row's id.
        aRolYetkiService.Save(row.get());
        const TRolYetki *saved = row.release(); // the manager owns it now
        if (!satirIdleri.contains(saved->Kod()))
            satirIdleri.insert(saved->Kod(), saved->Id());
    });
}

void TYetkiManager::RolYetkileriniSil(int aRolId, TRolYetkiService &aRolYetkiService)
{
    for (TRolYetki *row : GetAllByRolId(aRolYetkiService, aRolId))
        aRolYetkiService.Delete(row);
}

void TYetkiManager::RolYetkileriniDegistir(int aRolId, const QString &aKodPrefix, bool aYetkili,
                                           TRolYetkiService &aRolYetkiService)
{
    for (TRolYetki *row : GetRolYetkiList(aRolYetkiService, aRolId, aKodPrefix)) {
        row->SetYetkili(aYetkili);
        aRolYetkiService.Save(row);
    }
}

// Concerns a single code; if the role has no row for it, nothing happens and no row is created.
void TYetkiManager::RolYetkisiniDegistir(int aRolId, const QString &aKod, bool aYetkili,
                                         TRolYetkiService &aRolYetkiService)
{
    if (TRolYetki *row = GetByYetkiKod(aRolYetkiService, aRolId, aKod)) {
        row->SetYetkili(aYetkili);
        aRolYetkiService.Save(row);
    }
}

// Replaces the user's rows with copies of the role's. The copies are independent: later changes to
// the role reach the user only by another call.
void TYetkiManager::KullaniciyaRolYetkileriniVer(int aKullaniciId, int aRolId, TRolYetkiService &aRolYetkiService,
                                                 TKullaniciYetkiService &aKullaniciYetkiService)
{
    KullaniciYetkileriniSil(aKullaniciId, aKullaniciYetkiService);
    QHash<QString, int> yeniIdler;
    for (const TRolYetki *rolYetki : GetAllByRolId(aRolYetkiService, aRolId)) {
        // Parent ids can't be copied, as they point at role rows. The new id is found through the
        // parent's code, "kalmora.satışlar" for "kalmora.satışlar.fiyatgör", and is 0 if that row
        // hasn't been copied yet, so parents must come first in the role's list.
        auto row = std::make_unique<TKullaniciYetki>(rolYetki->Kod(), rolYetki->Adi(),
                                                     yeniIdler.value(UstKod(rolYetki->Kod()), 0));
        row->SetYetkili(rolYetki->Yetkili());
        row->SetKullaniciId(aKullaniciId);
        aKullaniciYetkiService.Save(row.get());
        const TKullaniciYetki *saved = row.release();
        yeniIdler.insert(saved->Kod(), saved->Id());
    }
}

// Builds such copies without saving them: the caller owns the rows, the user's stored ones are
// untouched, and the parent id is 0 because there are no saved parent rows to refer to.
std::vector<std::unique_ptr<TKullaniciYetki>> TYetkiManager::KullaniciRolYetkileriniGetir(
    int aKullaniciId, int aRolId, TRolYetkiService &aRolYetkiService, TKullaniciYetkiService &)
{
    std::vector<std::unique_ptr<TKullaniciYetki>> r;
    for (const TRolYetki *rolYetki : GetAllByRolId(aRolYetkiService, aRolId)) {
        auto row = std::make_unique<TKullaniciYetki>(rolYetki->Kod(), rolYetki->Adi(), 0);
        row->SetYetkili(rolYetki->Yetkili());
        row->SetKullaniciId(aKullaniciId);
        r.push_back(std::move(row));
    }
    return r;
}

void TYetkiManager::KullaniciYetkileriniSil(int aKullaniciId, TKullaniciYetkiService &aKullaniciYetkiService)
{
    for (TKullaniciYetki *row : GetYetkiListByKullaniciID(aKullaniciYetkiService, aKullaniciId))
        aKullaniciYetkiService.Delete(row);
}

// Changes the row objects only and doesn't call Save; KullaniciYetkileriniDegistirKaydet is the
// variant that saves each row.
void TYetkiManager::KullaniciYetkileriniDegistir(int aKullaniciId, const QString &aKodPrefix, bool aYetkili,
                                                 TKullaniciYetkiService &aKullaniciYetkiService)
{
    for (TKullaniciYetki *row : GetYetkiListByYetkiKod(aKullaniciYetkiService, aKullaniciId, aKodPrefix))
        row->SetYetkili(aYetkili);
}

// The rights loaded for the current user keep their old flags until AktifKullaniciYetkileriniYukle
// runs again.
void TYetkiManager::KullaniciYetkileriniDegistirKaydet(int aKullaniciId, const QString &aKodPrefix, bool aYetkili,
                                                       TKullaniciYetkiService &aKullaniciYetkiService)
{
    for (TKullaniciYetki *row : GetYetkiListByYetkiKod(aKullaniciYetkiService, aKullaniciId, aKodPrefix)) {
        row->SetYetkili(aYetkili);
        aKullaniciYetkiService.Save(row);
    }
}

// Takes an exact code rather than a prefix; without a matching row nothing is changed or created.
void TYetkiManager::KullaniciYetkiDegistirKaydet(int aKullaniciId, const QString &aKod, bool aYetkili,
                                                 TKullaniciYetkiService &aKullaniciYetkiService)
{
    if (TKullaniciYetki *row = GetByYetkiKod(aKullaniciYetkiService, aKullaniciId, aKod)) {
        row->SetYetkili(aYetkili);
        aKullaniciYetkiService.Save(row);
    }
}
