// The first steps of the transfer: roles and record-number series, users
// with their settings and rights, product groups and the product look-up
// groups. Each reads the interim copy (schema kalmora_fb).

#include "transfer/DataAktarim.h"
#include "transfer/AktarimSorgulari.h"
#include "transfer/DataAktarimServices.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "data/Kullanici.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "data/KullaniciYetkiService.h"
#include "data/KayitNumarasi.h"
#include "data/KayitNumarasiService.h"
#include "data/Rol.h"
#include "data/RolService.h"
#include "data/RolYetkiService.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokGrupServices.h"
#include "data/StokUrunGrubu.h"
#include "data/TevziTip.h"
#include "data/TevziTipService.h"
#include "data/YetkiManager.h"
#include "db/DBFeeder.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/ObjectManager.h"
#include "platform/orm/Connection.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/StokFisFastWriter.h"
#include "stock/StokFiyatService.h"
#include "stock/StokHareketiDto.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "stock/StokUrunGrubuService.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

using kalmora::orm::Prop;
using AktarimSorgulari::aramaGruplariniAktar;
using AktarimSorgulari::buyuk;
using AktarimSorgulari::sayi;
using AktarimSorgulari::sorgu;

namespace {

// Roles are found by these texts, so they must match the stored names letter by letter. With a
// changed text CreateInitialEntities would find no such role and add one more.
const QString SuperRol = QStringLiteral("Süper Kullanıcı");
const QString NormalRol = QStringLiteral("Normal Kullanıcı");

// Gives null when no role has the name. If several have it, the lowest Id wins: Take(1) after the
// ordering leaves UniqueResult a single row.
TRol *rolBul(TRolService &aService, const QString &aAdi)
{
    return aService.GetAll().Where(Prop(QStringLiteral("Adi")) == aAdi).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

// A settings-block value as the old program read it.
bool ayarBool(const TBStringList &aAyar, const QString &aAnahtar)
{
    // A missing key reads as empty text and so as false. Only 1, -1 and true in either letter case
    // count as yes; 2 does not.
    const QString v = aAyar.Values(aAnahtar).trimmed();
    return v == QLatin1String("1") || v == QLatin1String("-1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
int ayarInt(const TBStringList &aAyar, const QString &aAnahtar)
{
    // Text that is not a whole number, such as an empty one or 3.5, gives 0, so a missing setting
    // and a stored 0 look alike to the caller.
    bool ok = false;
    const int v = aAyar.Values(aAnahtar).trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The old menu items the new sections' rights come from.
enum class TBolumTuru { Tarihli, Duz, Goruntule };
// Ties a section of the new rights to an old menu item by its position, as the item's id is looked
// up at run time. An entry with 2 and 9 means position 9 under the top menu at position 2. A
// position the old menu lacks leaves the section with the role's rights.
struct TMenuBolumu {
    const char *Bolum;
    int Ust;   // top-level position
    int Sira;  // position inside it
    // Picks the list of rights to write: Tarihli has ten, five for old dates and five for current
    // ones; Duz has five without that split; Goruntule has viewing only.
    TBolumTuru Tur;
};
// clang-format off
const TMenuBolumu kMenuBolumleri[] = {
    {"alışlar.alışfaturası", 1, 1, TBolumTuru::Tarihli},
    {"alışlar.alışiadefaturası", 1, 3, TBolumTuru::Tarihli},
    {"alışlar.carihareketişlemleri", 1, 8, TBolumTuru::Tarihli},
    {"alışlar.siparişhazırlama", 1, 5, TBolumTuru::Duz},
    {"alışlar.verilensiparişler", 1, 6, TBolumTuru::Duz},
    {"satışlar.perakendesatışlar", 2, 1, TBolumTuru::Tarihli},
    {"satışlar.reçetelisatışlar", 2, 2, TBolumTuru::Tarihli},
    {"satışlar.satışiadelerigirişi", 2, 4, TBolumTuru::Tarihli},
    {"satışlar.borçilaçtakibi", 2, 9, TBolumTuru::Tarihli},
    {"satışlar.kesilenfaturalar", 2, 7, TBolumTuru::Duz},
    {"stoklar.takasişlemleri", 4, 1, TBolumTuru::Tarihli},
    {"stoklar.hızlıstokgirişi", 4, 3, TBolumTuru::Tarihli},
    {"stoklar.stoksayımfişi", 4, 5, TBolumTuru::Tarihli},
    {"stoklar.miadıdolanvezayiatçıkışları", 4, 7, TBolumTuru::Tarihli},
    {"tanımlar.ürüntanımları", 3, 1, TBolumTuru::Duz},
    {"tanımlar.caritanımları", 3, 2, TBolumTuru::Duz},
    {"tanımlar.hastatanımları", 3, 3, TBolumTuru::Duz},
    {"tanımlar.kurumtanımları", 3, 4, TBolumTuru::Duz},
    {"tanımlar.doktortanımları", 3, 5, TBolumTuru::Duz},
    {"tanımlar.roltanımları", 3, -1, TBolumTuru::Duz},
    {"tanımlar.kullanıcıtanımları", 3, 10, TBolumTuru::Duz},
    {"tanımlar.çalıntıreçeteler", 3, 8, TBolumTuru::Duz},
    {"tanımlar.programayarları", 3, 11, TBolumTuru::Goruntule},
    {"tanımlar.eczanetanımları", 3, 12, TBolumTuru::Goruntule},
    {"fiyatlar.hızlıfiyatdeğişikliği", 5, 1, TBolumTuru::Duz},
    {"fiyatlar.fiyatbandrolbasımı", 5, 8, TBolumTuru::Duz},
    {"raporlar.envanterhazırlama", 7, 10, TBolumTuru::Duz},
    {"hizmetler.smsgönderme", 8, 4, TBolumTuru::Duz},
};
// The top-level menus as old items (0; position).
const struct { const char *Ad; int Sira; } kUstMenuler[] = {
    {"alışlar", 1}, {"satışlar", 2}, {"stoklar", 4}, {"tanımlar", 3}, {"fiyatlar", 5}, {"raporlar", 7}, {"hizmetler", 8},
};
// clang-format on

struct THak {
    // Appended to the section's code, its leading dot included, to form the full code of the
    // right.
    const char *Sonek;
    // The column of the old USERYET row that holds the flag; KullaniciAktar reads it by this name.
    const char *Bayrak;
};
// The P_ columns feed the rights for old dates and the C_ columns those for current dates.
const THak kTarihliHaklar[] = {
    {".eskitarih.yeni", "P_INSERT"},      {".eskitarih.sil", "P_DELETE"},      {".eskitarih.düzelt", "P_EDIT"},
    {".eskitarih.yazdır", "P_REPORT"},    {".eskitarih.görüntüle", "P_SHOW"},  {".günceltarih.yeni", "C_INSERT"},
    {".günceltarih.sil", "C_DELETE"},     {".günceltarih.düzelt", "C_EDIT"},   {".günceltarih.yazdır", "C_REPORT"},
    {".günceltarih.görüntüle", "C_SHOW"},
};
// Sections without a date split take the C_ columns alone; their P_ flags are not read.
const THak kDuzHaklar[] = {
    {".yeni", "C_INSERT"}, {".sil", "C_DELETE"}, {".düzelt", "C_EDIT"}, {".yazdır", "C_REPORT"}, {".görüntüle", "C_SHOW"},
};
const THak kGoruntuleHaklari[] = {{".görüntüle", "C_SHOW"}};

} // namespace

// Each role and series is made only if it is missing, so a second run adds nothing. The super role
// comes first, because the normal role is created below it and needs its id.
void TDataAktarim::CreateInitialEntities()
{
    // A new database gets the two roles and the series when it is built;
    // what a database lacks is made here.
    TRolService rolService(*FManager);
    TRolYetkiService rolYetkiService(*FManager);
    TYetkiManager &yetki = TYetkiManager::GetInstance();
    TRol *super = rolBul(rolService, SuperRol);
    if (!super) {
        super = KokRolEkle(rolService, SuperRol);
        yetki.RolYetkileriniOlustur(super->Id(), 0, true, TYetkiManager::KokKod, rolYetkiService);
    }
    if (!rolBul(rolService, NormalRol)) {
        TRol *normal = AltRolEkle(rolService, NormalRol, super->Id());
        yetki.RolYetkileriniOlustur(normal->Id(), super->Id(), false, TYetkiManager::KokKod, rolYetkiService);
    }
    TKayitNumarasiService numaraService(*FManager);
    for (const TDBFeeder::TKayitNumarasiTanimi &t : TDBFeeder::KayitNumarasiTanimlari()) {
        // An existing series is left alone with its last number; starting it again from 0 would
        // give out numbers that are already in use.
        if (sayi(FDb, QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI WHERE ANAHTAR = ?"), {t.Anahtar}))
            continue;
        numaraService.New();
        TKayitNumarasi *n = numaraService.Entity();
        n->SetAnahtar(t.Anahtar);
        n->SetOnEk(t.OnEk);
        n->SetToplamUzunluk(t.ToplamUzunluk);
        n->SetSonNumara(0);
        n->SetSifirlaDoldur(true);
        numaraService.Save();
    }
}

// Writes each user in three layers: the user row, the rights of the role, then the old program's
// own flags section by section. The flags must come after the role's rights, because they change
// what those have set. The map from old to new ids grows along the way, and IlkKullaniciyiKaldir
// reads it at the end.
void TDataAktarim::KullaniciAktar()
{
    if (FGeriBildirim.AdimBasligi)
        FGeriBildirim.AdimBasligi(QStringLiteral("Kullanıcı"));
    AddLog(QStringLiteral("Kullanıcı"));

    // Section → old menu item (0: none).
    const auto menuId = [this](int aMfp, int aUst, int aSira) {
        // A top-level item is asked for with 0, 0 and its position; an item below it with 1, the
        // top item's id and its position. The lowest id wins if several match.
        return int(sayi(FDb, QStringLiteral("SELECT ID FROM kalmora_fb.MENUINFO WHERE MFP = ? AND OWNERID = ? AND SUBITEMINDEX = ? "
                                            "ORDER BY ID LIMIT 1"),
                        {aMfp, aUst, aSira}));
    };
    // Keyed by position, since the entries of kMenuBolumleri name their top menu by position.
    QHash<int, int> ustler;
    for (const auto &u : kUstMenuler)
        ustler.insert(u.Sira, menuId(0, 0, u.Sira));
    QList<QPair<const TMenuBolumu *, int>> bolumler;
    for (const TMenuBolumu &b : kMenuBolumleri) {
        const int ust = ustler.value(b.Ust);
        // A missing top menu makes the section 0 at once; otherwise the query would look for items
        // with owner 0.
        bolumler << qMakePair(&b, ust > 0 ? menuId(1, ust, b.Sira) : 0);
    }

    TKullaniciServiceEx kullaniciService(*FManager);
    TKullaniciYetkiService kullaniciYetkiService(*FManager);
    TRolYetkiService rolYetkiService(*FManager);
    TRolService rolService(*FManager);
    TRol *super = rolBul(rolService, SuperRol);
    TRol *normal = rolBul(rolService, NormalRol);
    // Tested before the first user is written, as every user is given one of the two roles.
    if (!super || !normal)
        throw Exception(QStringLiteral("Kullanıcı rolleri bulunamadı."));
    TYetkiManager &yetki = TYetkiManager::GetInstance();

    const qint64 toplam = sayi(FDb, QStringLiteral("SELECT count(*) FROM kalmora_fb.\"user\""));
    // The columns are read by position below, from 0 for ID to 11 for EXTRAINFO, so this list and
    // the q.value calls must change together.
    QSqlQuery q = sorgu(FDb, QStringLiteral("SELECT ID, UNAME AS KOD, UNAME AS ADI, \"password\" AS SIFRE, DURUM, SHOWSPEEDBAR, "
                                            "TABSHEETTOP, MAXISKONTO, KAYDETSOR, KAYDETTEMIZLE, CIKISSOR, EXTRAINFO "
                                            "FROM kalmora_fb.\"user\" ORDER BY ID"));
    qint64 satir = 0;
    // A user's rights take a while: the gauge moves with the role's rights
    // as they are written and after each section of the user's own.
    const qint64 haklar = std::max(GetAllByRolId(rolYetkiService, super->Id()).size(),
                                   GetAllByRolId(rolYetkiService, normal->Id()).size());
    // A user's share of the gauge: one unit for the row, one for each right of the larger role and
    // one for each section. With 200 rights and the 28 sections that makes 229, so three users
    // fill a gauge of 687. Taking the larger role keeps all shares equal.
    const qint64 birim = 1 + haklar + qint64(bolumler.size());
    SatirIlerle(0, toplam * birim);
    while (q.next()) {
        const int eskiId = q.value(0).toInt();
        // Kept up to date in the loops so that an error can name the old row it happened on.
        FGecerliId = QString::number(eskiId);
        TBStringList ayar;
        // Settings without a column of their own sit in this text as named values; ayarBool and
        // ayarInt read them below.
        ayar.SetText(q.value(11).toString());

        kullaniciService.New();
        TKullanici *k = kullaniciService.Entity();
        k->SetKod(q.value(1).toString());
        k->SetAdi(q.value(2).toString());
        // The user service's form: a salted verifier; an empty password
        // stays empty and gets its verifier at the first login.
        const QString sifre = q.value(3).toString();
        if (sifre.isEmpty())
            k->SetSifre(QString());
        else
            KullaniciSifresiniAta(*k, sifre);
        k->SetDurum(q.value(4).toInt() == 1);
        k->SetShowSpeedBar(q.value(5).toInt() == 1);
        k->SetTabSheetTop(q.value(6).toInt() == 1);
        k->SetMaxIskonto(q.value(7).toInt());
        k->SetKaydetSor(q.value(8).toInt() == 1);
        k->SetKaydetTemizle(q.value(9).toInt() == 1);
        k->SetCikisSor(q.value(10).toInt() == 1);
        // An FSuperUserId of 0 means no super user was named. The test for it keeps an old user
        // whose id is 0 from getting the super role by chance.
        k->SetRol(FSuperUserId != 0 && eskiId == FSuperUserId ? super : normal);
        k->SetPerOnStart(ayarBool(ayar, QStringLiteral("PerakendeOnStart")));
        k->SetDovizOnStart(ayarBool(ayar, QStringLiteral("DovizOnStart")));
        k->SetOTHatirlat(ayarInt(ayar, QStringLiteral("OdTahGunuOnceSonra")));
        k->SetMiadHatirlat(ayarInt(ayar, QStringLiteral("MiadAyOnceSonra")));
        k->SetFatMiadHatirlat(ayarInt(ayar, QStringLiteral("FMiadAyOnceSonra")));
        k->SetBorcMiadHatirlat(ayarInt(ayar, QStringLiteral("BMiadAyOnceSonra")));
        k->SetRapIlacHatirlat(ayarInt(ayar, QStringLiteral("RapIlacGunOnce")));
        k->SetIsKartUyari(ayarBool(ayar, QStringLiteral("IsKartUyari")));
        k->SetSSKHarFastSave(ayarBool(ayar, QStringLiteral("SSKHarFast")));
        k->SetBackupDB(ayarBool(ayar, QStringLiteral("BackupDB")));
        k->SetGecSatKaydetSor(ayarBool(ayar, QStringLiteral("GecSatKaydetmedenSor")));
        k->SetReceteKariGoster(ayarBool(ayar, QStringLiteral("ReceteKariGoster")));
        k->SetBOkumaTipi(ayarInt(ayar, QStringLiteral("BarkodOkumaTipi")));
        kullaniciService.Save();
        // Read after Save, when the stored user has its id; the rights and the dictionary need it.
        const int yeniId = k->Id();

        // Where this user's share of the gauge begins: the third user, with satir at 2 and a birim
        // of 229, starts at 458.
        const qint64 taban = satir * birim;
        SatirIlerle(taban + 1, toplam * birim);
        {
            // Each right written is told by the insert stamp (no stop there:
            // the next report after the rights sees it).
            qint64 yazilan = 0;
            // Every tenth insert moves the gauge. The min keeps it inside the share set aside for
            // rights, even if more rows are inserted than the larger role has.
            FEklendi = [&] {
                if (++yazilan % 10 == 0 && FGeriBildirim.SatirGostergesi)
                    FGeriBildirim.SatirGostergesi(taban + 1 + std::min(yazilan, haklar), toplam * birim);
            };
            // The hook refers to locals of this block, so it has to be taken off on every way out,
            // an exception included.
            const auto birak = qScopeGuard([this] { FEklendi = nullptr; });
            yetki.KullaniciyaRolYetkileriniVer(yeniId, k->Rol()->Id(), rolYetkiService, kullaniciYetkiService);
        }
        // The rights' share counts as used up in full, even if this user's role has fewer rights,
        // so the sections start at a fixed place.
        qint64 parca = 1 + haklar;
        SatirIlerle(taban + parca, toplam * birim);
        for (const auto &[bolum, eskiMenu] : bolumler) {
            if (eskiMenu <= 0)
                continue; // the role's rights stay
            SatirIlerle(taban + ++parca, toplam * birim);
            QSqlQuery y = sorgu(FDb, QStringLiteral("SELECT * FROM kalmora_fb.USERYET WHERE USERID = ? AND MENUTABLEID = ? "
                                                    "ORDER BY ID LIMIT 1"),
                                {eskiId, eskiMenu});
            const bool var = y.next();
            const auto ver = [&](const THak *aHaklar, int aSayi) {
                for (int i = 0; i < aSayi; ++i) {
                    // With no old row for the section, every right in it is written as refused.
                    // var is tested first because y then has no record to read.
                    const bool yetkili = var && y.value(QString::fromLatin1(aHaklar[i].Bayrak)).toInt() == 1;
                    // The code runs root, dot, section, suffix: for patients it ends in
                    // tanımlar.hastatanımları.yeni. The source literals are UTF-8, and reading
                    // them as Latin-1 would spoil the Turkish letters.
                    const QString kod = TYetkiManager::KokKod + u'.' + QString::fromUtf8(bolum->Bolum)
                                        + QString::fromUtf8(aHaklar[i].Sonek);
                    yetki.KullaniciYetkileriniDegistirKaydet(yeniId, kod, yetkili, kullaniciYetkiService);
                }
            };
            switch (bolum->Tur) {
            case TBolumTuru::Tarihli: ver(kTarihliHaklar, int(std::size(kTarihliHaklar))); break;
            case TBolumTuru::Duz: ver(kDuzHaklar, int(std::size(kDuzHaklar))); break;
            case TBolumTuru::Goruntule: ver(kGoruntuleHaklari, int(std::size(kGoruntuleHaklari))); break;
            }
        }
        FKullaniciDictionary.insert(QString::number(eskiId), yeniId);
        ++satir;
        // Skipped sections did not move the gauge, so this brings it to the end of the user's
        // share.
        SatirIlerle(satir * birim, toplam * birim);
    }
    // Runs after the loop, when the dictionary holds all the users brought over and can keep them
    // from being deleted.
    IlkKullaniciyiKaldir();
}

void TDataAktarim::IlkKullaniciyiKaldir()
{
    // The initial user of a new database (no password, every right) is for
    // an empty one: a database the pharmacy's own users came into keeps
    // only them. With no old user at all it stays, or nobody could log in.
    if (FKullaniciDictionary.isEmpty())
        return;
    QStringList tasinanlar;
    for (const int id : std::as_const(FKullaniciDictionary))
        tasinanlar << QString::number(id);
    // An array literal such as {4,7,9}, which ANY(?::int[]) takes as one parameter, so the
    // statement stays the same for any number of users.
    const QString dizi = u'{' + tasinanlar.join(u',') + u'}';
    // Rights go before the user they belong to. Both statements use the same condition, so no user
    // loses the rights and stays; a user brought over under the same code is spared by the id
    // list, even without a password.
    sorgu(FDb, QStringLiteral("DELETE FROM YETKI WHERE KULLANICI_ID IN (SELECT ID FROM KULLANICI "
                              "WHERE KOD = ? AND coalesce(SIFRE, '') = '' AND NOT (ID = ANY(?::int[])))"),
          {TDBFeeder::IlkKullaniciKodu, dizi});
    sorgu(FDb, QStringLiteral("DELETE FROM KULLANICI WHERE KOD = ? AND coalesce(SIFRE, '') = '' AND NOT (ID = ANY(?::int[]))"),
          {TDBFeeder::IlkKullaniciKodu, dizi});
}

void TDataAktarim::StokGruplariniAktar()
{
    const auto baslik = [this](const QString &aBaslik) {
        if (FGeriBildirim.AdimBasligi)
            FGeriBildirim.AdimBasligi(aBaslik);
        AddLog(aBaslik);
    };
    const auto satir = [this](qint64 aSatir, qint64 aToplam) { SatirIlerle(aSatir, aToplam); };
    baslik(QStringLiteral("Ürün Grubu"));

    // Product groups: one per name, letter case ignored (the first old row
    // of a name gives its settings); a group the new database has by that
    // name already is kept as it is.
    TStokUrunGrubuService grupService(*FManager);
    // KDVORANI holds a class from 0 to 3, which picks one of four rates in the first FIRMA row. A
    // group without a STOKGRUP row gets a null rate and profit, read below as 0, and stock type 1,
    // because a comparison with null is not true.
    QSqlQuery q = sorgu(FDb, QStringLiteral(
        "SELECT UG.ID, UG.GROUPNAME, CASE SG.KDVORANI WHEN 0 THEN (SELECT KDV0 FROM kalmora_fb.FIRMA ORDER BY ID LIMIT 1) "
        "WHEN 1 THEN (SELECT KDV1 FROM kalmora_fb.FIRMA ORDER BY ID LIMIT 1) WHEN 2 THEN (SELECT KDV2 FROM kalmora_fb.FIRMA ORDER BY ID LIMIT 1) "
        "WHEN 3 THEN (SELECT KDV3 FROM kalmora_fb.FIRMA ORDER BY ID LIMIT 1) END AS KDVORANI, "
        "CASE WHEN SG.ISSATISFIYATINDAN = 0 THEN 2 ELSE 1 END AS STOKTIPI, SG.KARORANI "
        "FROM kalmora_fb.\"group\" UG LEFT JOIN kalmora_fb.STOKGRUP SG ON UG.ID = SG.GROUPID WHERE UG.OWNERID = 10 ORDER BY UG.ID"));
    const qint64 toplam = sayi(FDb, QStringLiteral("SELECT count(*) FROM kalmora_fb.\"group\" WHERE OWNERID = 10"));
    qint64 n = 0;
    SatirIlerle(0, toplam);
    while (q.next()) {
        FGecerliId = q.value(0).toString();
        const QString ad = q.value(1).toString();
        // Blank names are passed over. The count asks the new table afresh for each row, so a
        // group saved earlier in this loop is found as well, and the first row of a name wins.
        if (!ad.trimmed().isEmpty()
            && !sayi(FDb, QStringLiteral("SELECT count(*) FROM STOK_URUN_GRUBU WHERE upper(ADI) = upper(?)"), {ad})) {
            auto g = std::make_unique<TStokUrunGrubu>(ad, q.value(2).toDouble(),
                                                      q.value(3).toInt() == 2 ? stIlacDisi : stIlac,
                                                      q.value(4).toDouble(), false);
            grupService.Save(g.get());
            g.release(); // the manager owns it now
        }
        // Skipped rows count too, so the gauge still reaches toplam.
        SatirIlerle(++n, toplam);
    }

    // One kind of look-up group: its caption, the owner id its groups have in the old table, and
    // the transfer function made for its service. The common signature of the template's instances
    // lets one loop run all kinds.
    struct TTur {
        const char *Baslik;
        int Sahip;
        void (*Aktar)(QSqlDatabase &, kalmora::orm::ObjectManager &, int, const std::function<void(const QString &)> &,
                      const std::function<void(qint64, qint64)> &);
    };
    // Some kinds share an owner: 5 feeds form and şekil, 7 both doses, and 11 both warnings. The
    // same old groups then fill two new tables, and the repeated numbers are needed.
    static const TTur turler[] = {
        {"Ürün Farmasotik Form", 5, &aramaGruplariniAktar<TStokFarmasotikFormService>},
        {"Ürün Farmasotik Şekil", 5, &aramaGruplariniAktar<TStokFarmasotikSekilService>},
        {"Ürün Farmakolojik Grup", 2, &aramaGruplariniAktar<TStokFarmakolojikGrupService>},
        {"Ürün Doz", 7, &aramaGruplariniAktar<TStokDozService>},
        {"Ürün Azami Doz", 7, &aramaGruplariniAktar<TStokAzamiDozService>},
        {"Ürün Kullanım Şekli", 42, &aramaGruplariniAktar<TStokKullanimSekliService>},
        {"Ürün Firma", 1, &aramaGruplariniAktar<TStokFirmaService>},
        {"Ürün İç Adet", 8, &aramaGruplariniAktar<TStokIcAdetService>},
        {"Ürün Bütçe Talimatı", 1221, &aramaGruplariniAktar<TStokButceTalimatiService>},
        {"Ürün Perakende Uyarı", 11, &aramaGruplariniAktar<TStokPerakendeUyariService>},
        {"Ürün Reçete Uyarı", 11, &aramaGruplariniAktar<TStokReceteUyariService>},
        {"Ürün Özel Grup 1", 24, &aramaGruplariniAktar<TStokOzelGrup1Service>},
        {"Ürün Özel Grup 2", 25, &aramaGruplariniAktar<TStokOzelGrup2Service>},
        {"Ürün Özel Grup 3", 26, &aramaGruplariniAktar<TStokOzelGrup3Service>},
        {"Ürün Raf", 22, &aramaGruplariniAktar<TStokRafService>},
    };
    for (const TTur &t : turler) {
        // Emptied so that an error in this kind is not put down to the last row of the step
        // before.
        FGecerliId.clear();
        const QString ad = QString::fromUtf8(t.Baslik);
        // The heading passed by the transfer function is ignored; the caption from the table is
        // shown and logged in its place.
        t.Aktar(FDb, *FManager, t.Sahip, [&](const QString &) { baslik(ad); }, satir);
    }
}

namespace {

// A look-up group kind of the product card: the entity's service and the
// product field it fills, found by code (letter case ignored).
template <class S, class E>
struct TAramaAlani {
    // The setter of TStok for this kind. With it, the service and the entity type as parameters,
    // one template serves all the look-up fields.
    void (TStok::*Ata)(E *);
    QString Kolon;
    // From upper-cased code to id. Keys must pass through buyuk both when stored and when looked
    // up, or codes that differ in letter case would not meet.
    QHash<QString, int> Kodlar;

    void Yukle(QSqlDatabase &aDb, kalmora::orm::ObjectManager &aManager)
    {
        S service(aManager);
        // If two codes differ only in letter case they share a key, and the one listed later
        // replaces the earlier.
        for (E *e : service.GetAll().List())
            Kodlar.insert(buyuk(e->Kod()), e->Id());
        Q_UNUSED(aDb);
    }
    // Leaves the field unset when the row has no group name or the name has no match; neither
    // counts as an error.
    void Uygula(TStok &aStok, const QVariant &aDeger, kalmora::orm::ObjectManager &aManager) const
    {
        const QString metin = aDeger.toString();
        if (metin.isEmpty())
            return;
        // value() gives 0 for an unknown key, which the test below catches.
        const int id = Kodlar.value(buyuk(metin));
        if (id <= 0)
            return;
        S service(aManager);
        (aStok.*Ata)(service.GetById(id));
    }
};

// A source row's columns by name, each name looked up once (a wide row
// searched by name for every value of every product costs seconds).
class TKolonOkuyucu {
public:
    // Keeps a reference to the query, which must outlive the reader, and copies its column layout
    // once. The query must have been run by then, or there are no columns to find.
    explicit TKolonOkuyucu(const QSqlQuery &aSorgu) : FSorgu(aSorgu), FKayit(aSorgu.record()) {}
    QVariant operator()(const QString &aAd)
    {
        // A name that is not in the result is remembered as -1 and reads as an invalid value, so a
        // misspelt column gives 0 or empty text and no exception. Qt ignores letter case here, so
        // the upper-case names match the lower-case ones PostgreSQL returns.
        auto it = FSira.constFind(aAd);
        if (it == FSira.constEnd())
            it = FSira.insert(aAd, FKayit.indexOf(aAd));
        return FSorgu.value(*it);
    }

private:
    const QSqlQuery &FSorgu;
    QSqlRecord FKayit;
    QHash<QString, int> FSira;
};

// A price cut after its second decimal, no rounding: the decimal text beyond
// two digits is dropped.
double fiyatKes(const QVariant &aFiyat)
{
    // Works on the text because arithmetic could lose a hundredth: 1.15 times 100 is slightly
    // below 115 in binary. In 12.349 the dot is at 2, so five characters stay and give 12.34; 12.3
    // is short enough to stay whole. A null price gives empty text and so 0.
    QString t = aFiyat.toString();
    const qsizetype nokta = t.indexOf(u'.');
    if (nokta >= 0 && t.size() > nokta + 3)
        t.truncate(nokta + 3);
    return t.toDouble();
}

QDateTime fiyatTarihi(const QVariant &aTarih)
{
    // All valid dates before 1900 become the one day 1899-12-30. An invalid date passes through
    // unchanged, and FiyatEkle then puts EmptyDateTime in its place.
    QDateTime t = aTarih.toDateTime();
    if (t.isValid() && t.date().year() < 1900)
        t = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return t;
}

TReceteTipi receteTipi(int aEski)
{
    // A code outside 1 to 5 falls to free sale, so an unknown one does not stop the transfer.
    switch (aEski) {
    case 1: return rtReceteIleSatisiZorunlu;
    case 2: return rtYesilReceteKapsaminda;
    case 3: return rtKirmiziReceteKapsaminda;
    case 4: return rtMorReceteKapsaminda;
    case 5: return rtTuruncuReceteKapsaminda;
    default: return rtSatisiSerbest;
    }
}

TReceteHesapTipi receteHesapTipi(int aEski)
{
    // Any other code, not just 0 and 2, also becomes rhtIlac.
    switch (aEski) {
    case 1: return rhtOzelKatilimPayli;
    case 3: return rhtBedeliniKurumOdeyecek;
    case 4: return rhtBedeliniHastaOdeyecek;
    default: return rhtIlac; // 0 and 2 alike
    }
}

QString grupAdi(const char *aKolon, const char *aAlias)
{
    // A subquery in the column list gives null for a missing group and keeps the product's row,
    // where an inner join would drop it. Both names go into the SQL text unescaped, so they must
    // be fixed names from the code.
    return QStringLiteral("(SELECT G.GROUPNAME FROM kalmora_fb.\"group\" G WHERE G.ID = S.%1) AS %2")
        .arg(QString::fromLatin1(aKolon), QString::fromLatin1(aAlias));
}

// The old program's products with their groups' names, their movements'
// sums, and the purchase and sale prices of the transfer day or before (the
// day twice as the query's parameters).
QString eskiStokSorgusu()
{
    // The names here are the ones the card step asks for. The owed stock occurs twice:
    // STOK_BORCILACMEVCUT is the figure on the old card, and plain BORCILACMEVCUT, added further
    // down, is the sum of the movements.
    QStringList kolonlar{QStringLiteral("S.ID"), QStringLiteral("S.URUNADI"), QStringLiteral("S.KDVORANI"),
                         QStringLiteral("S.KARORANI"), QStringLiteral("S.URUNRECETETIPI"), QStringLiteral("S.URUNHESAPTIPI"),
                         QStringLiteral("S.NOTLAR"), QStringLiteral("S.ICADEDI"), QStringLiteral("S.KRMISKORANI2"),
                         QStringLiteral("S.DURUM"), QStringLiteral("S.OTOGUNCELLE"), QStringLiteral("S.RAFMEVCUDU"),
                         QStringLiteral("S.RENKLIRECETE"), QStringLiteral("S.BORCILACMEVCUT AS STOK_BORCILACMEVCUT")};
    for (int i = 1; i <= 10; ++i)
        kolonlar << QStringLiteral("S.BARKOD%1").arg(i);
    // Padded to two digits, MINIMUM_01 to MINIMUM_12; KartOlustur builds the same names when it
    // reads them.
    for (int i = 1; i <= 12; ++i)
        kolonlar << QStringLiteral("S.MINIMUM_%1").arg(i, 2, 10, QLatin1Char('0'))
                 << QStringLiteral("S.MAXIMUM_%1").arg(i, 2, 10, QLatin1Char('0'));
    kolonlar << grupAdi("URUNGRUPID", "URUNGRUP") << grupAdi("FARMASOTIKFORMID", "FARMASOTIKFORM")
             << grupAdi("FARMASOTIKSEKILID", "FARMASOTIKSEKIL") << grupAdi("FARMAKOLOJIKGRUPID", "FARMAKOLOJIKGRUP")
             << grupAdi("DOZUID", "DOZU") << grupAdi("AZAMIDOZUID", "AZAMIDOZU")
             << grupAdi("KULLANIMSEKLIID", "KULLANIMSEKLI") << grupAdi("FIRMAID", "FIRMA")
             << grupAdi("BUTCEUYGULAMAID", "BUTCEUYGULAMA") << grupAdi("PERSATISUYARISIID", "PERSATISUYARISI")
             << grupAdi("RECSATISUYARISIID", "RECSATISUYARISI") << grupAdi("URUNOZELGRUP1ID", "URUNOZELGRUP1")
             << grupAdi("URUNOZELGRUP2ID", "URUNOZELGRUP2") << grupAdi("URUNOZELGRUP3ID", "URUNOZELGRUP3")
             << grupAdi("RAFID", "RAF")
             << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM kalmora_fb.STOKGRUP SG WHERE SG.GROUPID = S.URUNGRUPID "
                               "AND SG.ISSATISFIYATINDAN = 0) THEN 2 ELSE 1 END AS STOKTIPI")
             << QStringLiteral("(SELECT coalesce(sum(H.RAFAGIRENCIKAN), 0) FROM kalmora_fb.STOKHAR H WHERE H.URUNKARTID = S.ID "
                               "AND H.ISLEMYERI = 27) AS BORCILACMEVCUT")
             << QStringLiteral("(SELECT count(*) FROM kalmora_fb.STK_SERI X WHERE X.STOKKARTID = S.ID AND X.DURUM IN (0, 1, 2, 3)) "
                               "AS SERIMEVCUDU")
             << QStringLiteral("A.ALIS_FIYAT, A.ALIS_TARIH, SF.SATIS_FIYAT, SF.SATIS_TARIH")
             << QStringLiteral("(SELECT E.TIPID FROM kalmora_fb.EXTINFO E WHERE E.KARTID = S.ID AND E.ISLEMYERI = 31 "
                               "AND E.ISLEMTIPI = 2 ORDER BY E.ID DESC LIMIT 1) AS MUADILGRUPNO");
    // LATERAL lets each price subquery use S.ID and take the newest row, by date and then by id.
    // Joining on true keeps products without a price, with nulls that FiyatEkle skips. The test up
    // to the day here and the one after the day in IleriFiyatlariOku meet without overlap, so a
    // price of the transfer day is taken once.
    return QStringLiteral(
        "SELECT %1 FROM kalmora_fb.STOK S "
        "LEFT JOIN LATERAL (SELECT round(H.FIYAT::numeric, 2) AS ALIS_FIYAT, H.ISLEMTARIHI AS ALIS_TARIH FROM kalmora_fb.STOKHAR H "
        "  WHERE H.URUNKARTID = S.ID AND H.ISLEMYERI = 11 AND H.ISLEMTARIHI::date <= ? ORDER BY H.ISLEMTARIHI DESC, H.ID DESC LIMIT 1) A ON true "
        "LEFT JOIN LATERAL (SELECT round(C.GIRENBORCFIYATMIKTAR::numeric, 2) AS SATIS_FIYAT, C.ISLEMTARIHI AS SATIS_TARIH FROM kalmora_fb.STOKCARI C "
        "  WHERE C.KARTID = S.ID AND C.ISLEMTARIHI::date <= ? ORDER BY C.ISLEMTARIHI DESC, C.ID DESC LIMIT 1) SF ON true "
        "ORDER BY S.ID").arg(kolonlar.join(QStringLiteral(", ")));
}

} // namespace

namespace {

// Product groups by name (letter case ignored), the lowest id of a name.
QHash<QString, int> urunGruplari(QSqlDatabase &aDb)
{
    QHash<QString, int> gruplar;
    // The order by id and the test for a known name work together; a plain insert would let a
    // later group of the same name replace the first.
    QSqlQuery g = sorgu(aDb, QStringLiteral("SELECT ID, ADI FROM STOK_URUN_GRUBU ORDER BY ID"));
    while (g.next())
        if (!gruplar.contains(buyuk(g.value(1).toString())))
            gruplar.insert(buyuk(g.value(1).toString()), g.value(0).toInt());
    return gruplar;
}

// The product card's look-up groups, by code, loaded once.
struct TStokAramalari {
    // The second value of each member must be a column alias of eskiStokSorgusu. A new kind needs
    // a member here, a call in both Yukle and Uygula, and its column in that query.
    TAramaAlani<TStokFarmasotikFormService, TStokFarmasotikForm> Form{&TStok::SetFarmasotikForm, QStringLiteral("FARMASOTIKFORM"), {}};
    TAramaAlani<TStokFarmasotikSekilService, TStokFarmasotikSekil> Sekil{&TStok::SetFarmasotikSekil, QStringLiteral("FARMASOTIKSEKIL"), {}};
    TAramaAlani<TStokFarmakolojikGrupService, TStokFarmakolojikGrup> Farmakolojik{&TStok::SetFarmakolojikGrup, QStringLiteral("FARMAKOLOJIKGRUP"), {}};
    TAramaAlani<TStokDozService, TStokDoz> Doz{&TStok::SetDoz, QStringLiteral("DOZU"), {}};
    TAramaAlani<TStokAzamiDozService, TStokAzamiDoz> Azami{&TStok::SetAzamiDoz, QStringLiteral("AZAMIDOZU"), {}};
    TAramaAlani<TStokKullanimSekliService, TStokKullanimSekli> Kullanim{&TStok::SetKullanimSekli, QStringLiteral("KULLANIMSEKLI"), {}};
    TAramaAlani<TStokFirmaService, TStokFirma> Firma{&TStok::SetFirma, QStringLiteral("FIRMA"), {}};
    TAramaAlani<TStokButceTalimatiService, TStokButceTalimati> Butce{&TStok::SetButceTalimati, QStringLiteral("BUTCEUYGULAMA"), {}};
    TAramaAlani<TStokPerakendeUyariService, TStokPerakendeUyari> Perakende{&TStok::SetPerakendeUyari, QStringLiteral("PERSATISUYARISI"), {}};
    TAramaAlani<TStokReceteUyariService, TStokReceteUyari> Recete{&TStok::SetReceteUyari, QStringLiteral("RECSATISUYARISI"), {}};
    TAramaAlani<TStokOzelGrup1Service, TStokOzelGrup1> Ozel1{&TStok::SetOzelGrup1, QStringLiteral("URUNOZELGRUP1"), {}};
    TAramaAlani<TStokOzelGrup2Service, TStokOzelGrup2> Ozel2{&TStok::SetOzelGrup2, QStringLiteral("URUNOZELGRUP2"), {}};
    TAramaAlani<TStokOzelGrup3Service, TStokOzelGrup3> Ozel3{&TStok::SetOzelGrup3, QStringLiteral("URUNOZELGRUP3"), {}};
    TAramaAlani<TStokRafService, TStokRaf> Raf{&TStok::SetRafi, QStringLiteral("RAF"), {}};

    // A kind left out here keeps an empty map, and Uygula would then leave its field unset without
    // any error.
    void Yukle(QSqlDatabase &aDb, kalmora::orm::ObjectManager &m)
    {
        Form.Yukle(aDb, m); Sekil.Yukle(aDb, m); Farmakolojik.Yukle(aDb, m); Doz.Yukle(aDb, m);
        Azami.Yukle(aDb, m); Kullanim.Yukle(aDb, m); Firma.Yukle(aDb, m); Butce.Yukle(aDb, m);
        Perakende.Yukle(aDb, m); Recete.Yukle(aDb, m); Ozel1.Yukle(aDb, m); Ozel2.Yukle(aDb, m);
        Ozel3.Yukle(aDb, m); Raf.Yukle(aDb, m);
    }
    void Uygula(TStok &s, TKolonOkuyucu &k, kalmora::orm::ObjectManager &m) const
    {
        Form.Uygula(s, k(Form.Kolon), m); Sekil.Uygula(s, k(Sekil.Kolon), m); Farmakolojik.Uygula(s, k(Farmakolojik.Kolon), m);
        Doz.Uygula(s, k(Doz.Kolon), m); Azami.Uygula(s, k(Azami.Kolon), m); Kullanim.Uygula(s, k(Kullanim.Kolon), m);
        Firma.Uygula(s, k(Firma.Kolon), m); Butce.Uygula(s, k(Butce.Kolon), m); Perakende.Uygula(s, k(Perakende.Kolon), m);
        Recete.Uygula(s, k(Recete.Kolon), m); Ozel1.Uygula(s, k(Ozel1.Kolon), m); Ozel2.Uygula(s, k(Ozel2.Kolon), m);
        Ozel3.Uygula(s, k(Ozel3.Kolon), m); Raf.Uygula(s, k(Raf.Kolon), m);
    }
};

// Returns the filled look-ups as a value, so that TStokAdimi can hold them in a const member.
TStokAramalari stokAramalari(QSqlDatabase &aDb, kalmora::orm::ObjectManager &aManager)
{
    TStokAramalari a;
    a.Yukle(aDb, aManager);
    return a;
}

// A price dated after the transfer day.
struct TIleriFiyat {
    // Separates purchase from sale prices, which share one list per product.
    TStokFiyatTipi Tip;
    QVariant Tarih;
    QVariant Fiyat;
};

// What the card's prices and opening stock need of its row, until the set
// is stored and the card has its id.
struct TBekleyenStok {
    QVariant AlisTarihi, AlisFiyati, SatisTarihi, SatisFiyati;
    // Raf and Borc together make the opening stock. KartBorcu is the old card's own figure and
    // serves only to report where it differs from Borc.
    double Raf = 0, Borc = 0, KartBorcu = 0;
    int SeriSayisi = 0;
};

} // namespace

// The product step's state: the look-ups, the cards waiting for their set
// and the price rows waiting for theirs. The cards go in sets of a thousand,
// each set in one transaction: the cards in one statement, then their
// prices, in the order of the rows.
class TDataAktarim::TStokAdimi {
public:
    explicit TStokAdimi(TDataAktarim &aAktarim);

    // The prices dated after the transfer day, of every product at once.
    void IleriFiyatlariOku(const QDate &aTarih);
    // The card of the source row, stored with its set.
    void KartEkle(TKolonOkuyucu &k);
    // The waiting cards stored, then their prices and opening stock.
    void SetiYaz();

private:
    // Cards per transaction: 2500 products go as 1000, 1000 and 500, the last set written by the
    // closing call in StokAktar.
    static constexpr size_t kSet = 1000;

    std::unique_ptr<TStok> KartOlustur(TKolonOkuyucu &k, int aKdvSinifi);
    // A stored card's prices, owed-drug mismatch and opening stock; then
    // the card is handed back and freed: a run of thousands keeps only the
    // look-ups in memory.
    void KaydedileniBitir(TStok *s, const TBekleyenStok &b);
    void FiyatEkle(int aStokId, TStokFiyatTipi aTip, const QVariant &aTarih, const QVariant &aFiyat);
    // The price rows go in sets, stamped with the run's time as the rows
    // written past the object manager are.
    void FiyatlariYaz();

    TDataAktarim &A;
    // Members are initialised in the order declared here, and FVarsayilanGrup looks into FGruplar,
    // so FGruplar must stay above it.
    const QHash<QString, int> FGruplar;
    const TStokAramalari FAramalar;
    TStokServiceEx FStokService;
    TStokUrunGrubuService FGrupService;
    const int FVarsayilanGrup;
    // Keyed by the old product id, as these prices are read before the cards have a new one.
    QHash<int, QList<TIleriFiyat>> FIleriFiyatlar;
    // Four parallel lists: the entries at one index make one price row. They must grow and be
    // emptied together, or prices would land on the wrong product.
    QList<int> FFiyatStok, FFiyatTipi;
    QStringList FFiyatTarihleri, FFiyatlar;
    // Runs in step with FBekleyenler: the same index in both means the same product.
    std::vector<std::unique_ptr<TStok>> FKartlar;
    std::vector<TBekleyenStok> FBekleyenler;
};

// Reads all groups and look-ups once, so they must be in the database by now. If the default
// group's name is unknown its id becomes 0, and a product without a group of its own then gets
// none.
TDataAktarim::TStokAdimi::TStokAdimi(TDataAktarim &aAktarim)
    : A(aAktarim),
      FGruplar(urunGruplari(A.FDb)),
      FAramalar(stokAramalari(A.FDb, *A.FManager)),
      FStokService(*A.FManager),
      FGrupService(*A.FManager),
      FVarsayilanGrup(FGruplar.value(buyuk(A.FVarsayilanUrunGrubu)))
{
}

void TDataAktarim::TStokAdimi::IleriFiyatlariOku(const QDate &aTarih)
{
    // Purchases and sales come in one result, marked A and S. The order by product and date makes
    // each product's list run from the oldest price to the newest, and the rows are later inserted
    // in that order.
    QSqlQuery ileri = sorgu(A.FDb, QStringLiteral(
        "SELECT H.URUNKARTID, 'A' AS TIP, H.ISLEMTARIHI AS TARIH, round(H.FIYAT::numeric, 2) AS FIYAT FROM kalmora_fb.STOKHAR H "
        "WHERE H.ISLEMYERI = 11 AND H.ISLEMTARIHI::date > ? "
        "UNION ALL SELECT C.KARTID, 'S', C.ISLEMTARIHI, round(C.GIRENBORCFIYATMIKTAR::numeric, 2) FROM kalmora_fb.STOKCARI C "
        "WHERE C.ISLEMTARIHI::date > ? ORDER BY 1, 3"),
        {aTarih, aTarih});
    while (ileri.next())
        FIleriFiyatlar[ileri.value(0).toInt()].append(
            {ileri.value(1).toString() == QLatin1String("A") ? sfytAlis : sfytSatis, ileri.value(2), ileri.value(3)});
}

void TDataAktarim::TStokAdimi::KartEkle(TKolonOkuyucu &k)
{
    const int kdvSinifi = k(QStringLiteral("KDVORANI")).toInt();
    // The value is a class from 0 to 3 and not a percentage; GetKDV turns it into the rate. An
    // unknown class stops the transfer here, before anything of this product joins the waiting
    // lists.
    if (kdvSinifi < 0 || kdvSinifi > 3)
        throw Exception(QStringLiteral("Ürünün KDV sınıfı tanımsız (%1): %2")
                            .arg(kdvSinifi)
                            .arg(k(QStringLiteral("URUNADI")).toString()));
    std::unique_ptr<TStok> yeni = KartOlustur(k, kdvSinifi);
    // Copied out of the row now, because the query has moved on by the time the set is written.
    TBekleyenStok bekleyen;
    bekleyen.AlisTarihi = k(QStringLiteral("ALIS_TARIH"));
    bekleyen.AlisFiyati = k(QStringLiteral("ALIS_FIYAT"));
    bekleyen.SatisTarihi = k(QStringLiteral("SATIS_TARIH"));
    bekleyen.SatisFiyati = k(QStringLiteral("SATIS_FIYAT"));
    bekleyen.Raf = k(QStringLiteral("RAFMEVCUDU")).toDouble();
    bekleyen.Borc = k(QStringLiteral("BORCILACMEVCUT")).toDouble();
    bekleyen.KartBorcu = k(QStringLiteral("STOK_BORCILACMEVCUT")).toDouble();
    bekleyen.SeriSayisi = k(QStringLiteral("SERIMEVCUDU")).toInt();
    FBekleyenler.push_back(bekleyen);
    FKartlar.push_back(std::move(yeni));
    if (FKartlar.size() >= kSet)
        SetiYaz();
}

void TDataAktarim::TStokAdimi::SetiYaz()
{
    // Lets StokAktar make its closing call in any case, also when there was no product or the last
    // set was just full.
    if (FKartlar.empty())
        return;
    std::unique_ptr<kalmora::orm::Transaction> tx = A.FManager->GetConnection().BeginTransaction();
    // Remembered before the cards are handed to KaydetHepsi. KaydedileniBitir later reads their
    // ids and deletes them through these pointers, so FKartlar must no longer own them by then.
    std::vector<TStok *> saklanan;
    saklanan.reserve(FKartlar.size());
    for (const auto &e : FKartlar)
        saklanan.push_back(e.get());
    try {
        FStokService.KaydetHepsi(FKartlar);
    } catch (const std::exception &) {
        // The set's statement is undone alone: the cards go again one
        // at a time, so that the error names the old row that failed.
        for (auto &e : FKartlar) {
            A.FGecerliId = QString::number(e->FbId());
            std::vector<std::unique_ptr<TStok>> tek;
            tek.push_back(std::move(e));
            FStokService.KaydetHepsi(tek);
        }
        // Reached if all cards went in one by one: the first error is still passed on, and this
        // branch never gets to the commit.
        throw;
    }
    for (size_t i = 0; i < saklanan.size(); ++i)
        KaydedileniBitir(saklanan[i], FBekleyenler[i]);
    // Written inside the same transaction, so the cards of a set and their prices are kept or lost
    // together.
    FiyatlariYaz();
    tx->Commit();
    // Left full, it would shift every index of the next set and give cards the prices and stock of
    // others.
    FBekleyenler.clear();
}

std::unique_ptr<TStok> TDataAktarim::TStokAdimi::KartOlustur(TKolonOkuyucu &k, int aKdvSinifi)
{
    std::unique_ptr<TStok> yeni = FStokService.Yeni();
    TStok *s = yeni.get();
    // The old id stays on the card: later prices, old serial rows and error messages are matched
    // by it.
    s->SetFbId(k(QStringLiteral("ID")).toInt());
    s->SetBarkod1(k(QStringLiteral("BARKOD1")).toString());
    s->SetBarkod2(k(QStringLiteral("BARKOD2")).toString());
    s->SetBarkod3(k(QStringLiteral("BARKOD3")).toString());
    s->SetBarkod4(k(QStringLiteral("BARKOD4")).toString());
    s->SetBarkod5(k(QStringLiteral("BARKOD5")).toString());
    s->SetBarkod6(k(QStringLiteral("BARKOD6")).toString());
    s->SetBarkod7(k(QStringLiteral("BARKOD7")).toString());
    s->SetBarkod8(k(QStringLiteral("BARKOD8")).toString());
    s->SetBarkod9(k(QStringLiteral("BARKOD9")).toString());
    s->SetBarkod10(k(QStringLiteral("BARKOD10")).toString());
    s->SetUrunAdi(k(QStringLiteral("URUNADI")).toString());
    s->SetStokTipi(k(QStringLiteral("STOKTIPI")).toInt() == 2 ? stIlacDisi : stIlac);
    s->SetKdvOrani(A.GetKDV(aKdvSinifi));
    // The product's own group is tried by name, then the default group; if neither is known, the
    // product gets a null group.
    int grupId = FGruplar.value(buyuk(k(QStringLiteral("URUNGRUP")).toString()));
    if (grupId <= 0)
        grupId = FVarsayilanGrup;
    TStokUrunGrubu *grup = grupId > 0 ? FGrupService.GetById(grupId) : nullptr;
    s->SetUrunGrubu(grup);
    // A rate of 0 counts as not given. In a group with 25, a product with 0 gets 25, while one
    // with 10 keeps its 10; without a group the 0 stays.
    double kar = k(QStringLiteral("KARORANI")).toDouble();
    if (kar == 0 && grup)
        kar = grup->KarOrani();
    s->SetKarOrani(kar);
    s->SetKamuIndirimi(k(QStringLiteral("KRMISKORANI2")).toDouble());
    s->SetMuadilGrupNo(k(QStringLiteral("MUADILGRUPNO")).toInt());
    FAramalar.Uygula(*s, k, *A.FManager);
    s->SetReceteTipi(receteTipi(k(QStringLiteral("URUNRECETETIPI")).toInt()));
    s->SetReceteHesapTipi(receteHesapTipi(k(QStringLiteral("URUNHESAPTIPI")).toInt()));
    const QString notlar = k(QStringLiteral("NOTLAR")).toString();
    // Memo blobs: UTF-8 after a byte-order mark keeps every letter.
    if (!notlar.isEmpty())
        s->SetNotlar(QByteArray("\xEF\xBB\xBF") + notlar.toUtf8());
    s->SetIcadedi(k(QStringLiteral("ICADEDI")).toDouble());
    // Reads one month-numbered column, such as MINIMUM_03 for 3 and MINIMUM. Going through toInt
    // makes the limit a whole number, and null becomes 0.
    const auto tam = [&](int i, const char *ad) {
        return double(k(QStringLiteral("%1_%2").arg(QString::fromLatin1(ad)).arg(i, 2, 10, QLatin1Char('0'))).toInt());
    };
    s->SetMinimum01(tam(1, "MINIMUM")); s->SetMaximum01(tam(1, "MAXIMUM"));
    s->SetMinimum02(tam(2, "MINIMUM")); s->SetMaximum02(tam(2, "MAXIMUM"));
    s->SetMinimum03(tam(3, "MINIMUM")); s->SetMaximum03(tam(3, "MAXIMUM"));
    s->SetMinimum04(tam(4, "MINIMUM")); s->SetMaximum04(tam(4, "MAXIMUM"));
    s->SetMinimum05(tam(5, "MINIMUM")); s->SetMaximum05(tam(5, "MAXIMUM"));
    s->SetMinimum06(tam(6, "MINIMUM")); s->SetMaximum06(tam(6, "MAXIMUM"));
    s->SetMinimum07(tam(7, "MINIMUM")); s->SetMaximum07(tam(7, "MAXIMUM"));
    s->SetMinimum08(tam(8, "MINIMUM")); s->SetMaximum08(tam(8, "MAXIMUM"));
    s->SetMinimum09(tam(9, "MINIMUM")); s->SetMaximum09(tam(9, "MAXIMUM"));
    s->SetMinimum10(tam(10, "MINIMUM")); s->SetMaximum10(tam(10, "MAXIMUM"));
    s->SetMinimum11(tam(11, "MINIMUM")); s->SetMaximum11(tam(11, "MAXIMUM"));
    s->SetMinimum12(tam(12, "MINIMUM")); s->SetMaximum12(tam(12, "MAXIMUM"));
    // Only an exact 1 sets these flags; null and any other number read as off.
    s->SetDurum(k(QStringLiteral("DURUM")).toInt() == 1);
    s->SetIEGM(k(QStringLiteral("OTOGUNCELLE")).toInt() == 1);
    s->SetRenkliReceteGirisUyarisi(k(QStringLiteral("RENKLIRECETE")).toInt() == 1);
    return yeni;
}

// The card must be stored already, as its new id goes into the price rows and the opening stock.
// After this call the pointer is dead.
void TDataAktarim::TStokAdimi::KaydedileniBitir(TStok *s, const TBekleyenStok &b)
{
    // Prices: the latest ones up to the transfer day, then every later one.
    FiyatEkle(s->Id(), sfytAlis, b.AlisTarihi, b.AlisFiyati);
    FiyatEkle(s->Id(), sfytSatis, b.SatisTarihi, b.SatisFiyati);
    for (const TIleriFiyat &f : FIleriFiyatlar.value(s->FbId()))
        FiyatEkle(s->Id(), f.Tip, f.Tarih, f.Fiyat);
    // A difference is only noted for the report: the sum of the movements is what is carried over,
    // and the old card's figure is listed beside it as the wrong one.
    if (b.Borc != b.KartBorcu)
        A.FSorunluBorcIlaclar << s->Barkod1() + u'\r' + s->UrunAdi() + QStringLiteral("\rAktarılan Miktar: ")
                                     + QString::number(b.Borc, 'g', 15) + QStringLiteral("\rHatalı Miktar: ")
                                     + QString::number(b.KartBorcu, 'g', 15) + QStringLiteral("\r\r");
    // A shelf stock of 12 and an owed sum of -3 give an opening stock of 9. Nothing is written
    // yet; AcilisStoklariniYaz does that once all the cards are in.
    A.FAcilisStoklari.append({s->Id(), s->FbId(), b.Raf + b.Borc, b.SeriSayisi, s->KdvOrani()});
    // Detached first, so that the manager keeps no pointer to a card that is about to be deleted.
    FStokService.Detach(s);
    delete s;
    // Checked once per card and not per price, so a batch can run somewhat over 1000 rows when a
    // card has many prices.
    if (FFiyatStok.size() >= 1000)
        FiyatlariYaz();
}

void TDataAktarim::TStokAdimi::FiyatEkle(int aStokId, TStokFiyatTipi aTip, const QVariant &aTarih, const QVariant &aFiyat)
{
    // Null, zero and negative prices leave no row, and neither does one below a hundredth: 0.009
    // is cut to 0.00.
    const double f = fiyatKes(aFiyat);
    if (aFiyat.isNull() || f <= 0)
        return;
    const QDateTime t = fiyatTarihi(aTarih);
    FFiyatStok << aStokId;
    FFiyatTipi << int(aTip);
    // Each row needs some date, for the arrays must stay equally long; an invalid one becomes
    // EmptyDateTime.
    FFiyatTarihleri << (t.isValid() ? t : kalmora::orm::EmptyDateTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Seventeen significant digits are enough for a double to come back from its text unchanged.
    FFiyatlar << QString::number(f, 'g', 17);
}

void TDataAktarim::TStokAdimi::FiyatlariYaz()
{
    if (FFiyatStok.isEmpty())
        return;
    // unnest turns the four arrays into rows side by side, so one statement writes the whole
    // batch. WITH ORDINALITY numbers them, and ordering by that number inserts them in the order
    // FiyatEkle added them. The first parameter, the run's time, fills both time stamps.
    A.FManager->GetConnection().Execute(
        QStringLiteral("INSERT INTO STOK_FIYAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
                       "ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                       "SELECT 1, $1::timestamp, 1, $1::timestamp, 1, v.s, v.t, v.d, v.f FROM unnest($2::integer[], "
                       "$3::integer[], $4::timestamp[], $5::double precision[]) WITH ORDINALITY AS v(s, t, d, f, n) ORDER BY v.n"),
        {A.FAktarimTarihi, StokSorgu::IdDizisi(FFiyatStok), StokSorgu::IdDizisi(FFiyatTipi),
         StokSorgu::MetinDizisi(FFiyatTarihleri), u'{' + FFiyatlar.join(u',') + u'}'});
    // Emptied after the insert, so the next batch does not write the same prices again.
    FFiyatStok.clear();
    FFiyatTipi.clear();
    FFiyatTarihleri.clear();
    FFiyatlar.clear();
}

// Moves the products over in sets and leaves their opening stock for the end. Each source row goes
// through KartEkle, which writes a set whenever enough cards are waiting.
void TDataAktarim::StokAktar()
{
    if (FGeriBildirim.AdimBasligi)
        FGeriBildirim.AdimBasligi(QStringLiteral("Ürün"));
    AddLog(QStringLiteral("Ürün"));
    FSorunluBorcIlaclar.clear();
    const QDate tarih = FAktarimTarihi.date();

    const QString sql = eskiStokSorgusu();
    // Groups and look-ups by name, loaded once.
    TStokAdimi adim(*this);
    const qint64 toplam = sayi(FDb, QStringLiteral("SELECT count(*) FROM kalmora_fb.STOK"));
    // The day is given twice, once for the purchase price and once for the sale price.
    QSqlQuery q = sorgu(FDb, sql, {tarih, tarih});
    qint64 n = 0;
    SatirIlerle(0, toplam);
    // Made after the query has run, because it copies the column layout at once.
    TKolonOkuyucu k(q);
    // Has to come before the loop: the first full set already looks for its later prices.
    adim.IleriFiyatlariOku(tarih);
    while (q.next()) {
        FGecerliId = k(QStringLiteral("ID")).toString();
        adim.KartEkle(k);
        SatirIlerle(++n, toplam);
    }
    // Writes the last, incomplete set; without it up to 999 cards would be missing.
    adim.SetiYaz();
    // Must wait for that last set, since FAcilisStoklari is complete only then.
    AcilisStoklariniYaz();
}

void TDataAktarim::AcilisStoklariniYaz()
{
    // Without products no empty carry-over document is made.
    if (FAcilisStoklari.isEmpty())
        return;
    // The one carry-over document of the opening stock.
    THizliStokGirisiService fisService(*FManager);
    fisService.New();
    fisService.Entity()->SetTarih(FAktarimTarihi);
    fisService.Save();
    // The lines are written over a second connection and refer to this id, so the document must be
    // saved before them and visible there.
    FHizliStokFisId = fisService.Entity()->Id();

    // The rows go through a connection of their own, committed in batches.
    const QString ad = QStringLiteral("kalmora_aktarim_stok_%1").arg(quintptr(this));
    {
        QSqlDatabase ham = QSqlDatabase::cloneDatabase(FDb, ad);
        if (!ham.open())
            throw Exception(QStringLiteral("Açılış stoğu bağlantısı açılamadı: %1").arg(ham.lastError().text()));
        // "Durdur" reaches this connection's statements too.
        const TSorguIptali::TKayit iptal = IptalEdilebilir(ham);
        kalmora::orm::Connection baglanti(ham);
        TStokFisFastWriter writer(baglanti);
        // Fills what all opening lines have in common; product, direction and amount are the only
        // differences.
        const auto hareket = [&](const TAcilisStogu &aStok, TStokHareketTipi aTip, double aMiktar) {
            TStokFisFastWriter::TSatir y;
            TStokHareketiDto &d = y.Hareket;
            d.FisTipi = sftHizliStokGirisi;
            d.HareketTipi = aTip;
            d.StokId = aStok.StokId;
            d.Miktar = aMiktar;
            d.KdvOrani = aStok.KdvOrani;
            d.IslemTarihi = FAktarimTarihi;
            d.Aciklama = QStringLiteral("Devir");
            return y;
        };
        // Products in sets of 250, each set in one transaction: its lines in
        // one statement, its old serial rows read in one and written in one.
        constexpr qsizetype kParti = 250;
        qint64 n = 0;
        // 600 products go as 0 to 249, 250 to 499 and 500 to 599; the min above the last bound
        // keeps the final batch inside the list.
        for (qsizetype bas = 0; bas < FAcilisStoklari.size(); bas += kParti) {
            const qsizetype son = std::min(FAcilisStoklari.size(), bas + kParti);
            std::unique_ptr<kalmora::orm::Transaction> tx = writer.BeginTransaction();
            std::vector<TStokFisFastWriter::TSatir> satirlar;
            QHash<int, qsizetype> girisSatiri; // old product id → its in line among satirlar
            QHash<int, int> yeniStok;          // old product id → new product id
            QList<int> seriliEskiler;
            for (qsizetype i = bas; i < son; ++i) {
                const TAcilisStogu &s = FAcilisStoklari.at(i);
                FGecerliId = QString::number(s.FbId);
                DurdurulduysaDur();
                const double q = s.Miktar;
                // A product with no stock and no serial rows needs no line. One with zero stock
                // but with serial rows goes on.
                if (q == 0 && s.SeriSayisi == 0)
                    continue;
                double giren = q > 0 ? q : 0;
                double cikan = q < 0 ? -q : 0;
                // Serial rows need an in movement to hang on; the net stays Q.
                if (s.SeriSayisi > 0 && giren == 0) {
                    // A stock of -2 with 3 serial rows starts as 0 in and 2 out, and becomes 3 in
                    // and 5 out, still -2 in all. A stock of 0 with 3 rows becomes 3 in and 3 out.
                    giren = s.SeriSayisi;
                    cikan += s.SeriSayisi;
                }
                if (cikan > 0)
                    satirlar.push_back(hareket(s, shrtCikis, cikan));
                if (giren > 0) {
                    // Noted before the line is added, when the size is exactly the index the line
                    // will get.
                    girisSatiri.insert(s.FbId, qsizetype(satirlar.size()));
                    satirlar.push_back(hareket(s, shrtGiris, giren));
                    if (s.SeriSayisi > 0) {
                        seriliEskiler << s.FbId;
                        yeniStok.insert(s.FbId, s.StokId);
                    }
                }
            }
            // The ids are expected in the order of satirlar: the serial rows below find their
            // movement by the index in girisSatiri.
            const QList<int> ids = writer.AddStokHareketleriFast(FHizliStokFisId, satirlar);
            // The states asked for are those counted in SERIMEVCUDU, but here a row must also have
            // an expiry or a lot. The in movement can therefore be larger than the number of
            // serial rows attached to it.
            if (!seriliEskiler.isEmpty()) {
                // Every old row on hand that is a batch (expiry or lot) is a
                // row of its own: two batches of one product keep their dates.
                QSqlQuery seri = sorgu(FDb, QStringLiteral(
                    "SELECT STOKKARTID, BARKOD, SERINO, PARTINO, MIADTARIHI, ISMIAD, ISGECICI FROM kalmora_fb.STK_SERI "
                    "WHERE STOKKARTID = ANY(?::int[]) AND DURUM IN (0, 1, 2, 3) "
                    "AND (ISMIAD = 1 OR coalesce(PARTINO, '') <> '') ORDER BY STOKKARTID, MIADTARIHI, ID"),
                    {StokSorgu::IdDizisi(seriliEskiler)});
                std::vector<TStokFisFastWriter::TYeniSeri> yeniler;
                while (seri.next()) {
                    const int eski = seri.value(0).toInt();
                    TStokFisFastWriter::TYeniSeri y;
                    // Both maps have an entry for every product the query was asked for, as all
                    // three are filled together above.
                    y.StokId = yeniStok.value(eski);
                    y.StokHareketId = ids.value(int(girisSatiri.value(eski)));
                    y.Barkod = seri.value(1).toString();
                    y.SeriNo = seri.value(2).toString();
                    y.PartiNo = seri.value(3).toString();
                    // A missing or pre-1900 expiry is stored as 1899-12-30, the same day
                    // fiyatTarihi uses for old price dates.
                    QDate miad = seri.value(4).toDate();
                    if (!miad.isValid() || miad.year() < 1900)
                        miad = QDate(1899, 12, 30);
                    y.MiadTarihi = miad;
                    y.IsMiad = seri.value(5).toInt() == 1;
                    y.IsGecici = seri.value(6).toInt() == 1;
                    yeniler.push_back(std::move(y));
                }
                writer.AddYeniSeriMiadlarFast(yeniler, shrtGiris, sftHizliStokGirisi);
            }
            // Each batch is final from here on: an error in a later one leaves the earlier ones in
            // the database.
            tx->Commit();
            n = son;
            SatirIlerle(n, FAcilisStoklari.size());
        }
        // The stamps come last and in a transaction of their own, so that two statements cover the
        // rows of all batches.
        std::unique_ptr<kalmora::orm::Transaction> tx = writer.BeginTransaction();
        // The run's stamp on the rows written past the object manager.
        baglanti.Execute(QStringLiteral("UPDATE STOK_HAREKET SET CREATOR_USER_ID = 1, CREATION_TIME = ? WHERE STOK_FIS_ID = ?"),
                         {FAktarimTarihi, FHizliStokFisId});
        // A serial row does not know its document, so it is reached through its movement link and
        // the stock movement that belongs to the document.
        baglanti.Execute(QStringLiteral("UPDATE SERI_MIAD SM SET CREATOR_USER_ID = 1, CREATION_TIME = ? FROM SERI_MIAD_HAREKET X "
                                        "JOIN STOK_HAREKET H ON H.ID = X.STOK_HAREKET_ID WHERE X.SERI_MIAD_ID = SM.ID "
                                        "AND H.STOK_FIS_ID = ?"),
                         {FAktarimTarihi, FHizliStokFisId});
        tx->Commit();
        ham.close();
    }
    // The queries, the writer and the handle ended with the block above. Qt wants no user of a
    // connection left when it is removed, which is why that block exists.
    QSqlDatabase::removeDatabase(ad);
}

// Copies each old row as a new record without looking for one already there, so the step counts on
// a target that does not hold these types yet.
void TDataAktarim::TevziTipAktar()
{
    if (FGeriBildirim.AdimBasligi)
        FGeriBildirim.AdimBasligi(QStringLiteral("Tevzi Tipleri"));
    AddLog(QStringLiteral("Tevzi Tipleri"));
    TTevziTipServiceEx service(*FManager);
    const qint64 toplam = sayi(FDb, QStringLiteral("SELECT count(*) FROM kalmora_fb.RECKARTTIP"));
    // limit is a reserved word in PostgreSQL and must be quoted. The columns are read by position
    // below, so their order counts.
    QSqlQuery q = sorgu(FDb, QStringLiteral("SELECT TIPID, ADI, ISSIRA, SIRAKIMDE, SIRAILETISIM, \"limit\", TOPLAM "
                                            "FROM kalmora_fb.RECKARTTIP ORDER BY TIPID"));
    qint64 n = 0;
    SatirIlerle(0, toplam);
    while (q.next()) {
        FGecerliId = q.value(0).toString();
        service.New();
        TTevziTip *t = service.Entity();
        // The old type number is kept as a field of its own, beside the id the new record gets.
        t->SetTipID(q.value(0).toInt());
        t->SetAdi(q.value(1).toString());
        t->SetIsSira(q.value(2).toInt() == 1);
        t->SetSiraKimde(q.value(3).toString());
        t->SetSiraIletisim(q.value(4).toString());
        t->SetLimit(q.value(5).toInt());
        t->SetToplam(q.value(6).toDouble());
        service.Save();
        SatirIlerle(++n, toplam);
    }
}
