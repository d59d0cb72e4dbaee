/*
 * Holds the main menu as a table written in code and works out, for a given user and mode, which
 * of its rows are visible and enabled. Each row is put together by a chain of calls on a small
 * builder, which then turns into a plain item; the two halves of the table are joined once, at the
 * first use, and never change afterwards. Rows refer to each other by name only: a child gives its
 * parent's name, and a quick access button gives the name of the row it stands for. States first
 * judges every row by mode, rights and schema, and then hides the menus left without a visible
 * entry. MayRun holds the guard rule by itself, so that it can also be asked for a single row.
 */
#include "main/MainMenu.h"

#include <QSet>

#include <functional>

namespace {

using TParams = QList<QPair<QString, QVariant>>;

// Builds one row of the table.
struct B {
    TMainMenuItem i;
    // The texts are read as UTF-8 because the captions and section codes contain Turkish letters;
    // this source has to stay saved in that encoding. An empty aParent puts the row at the top
    // level, which States recognises by Parent.isEmpty().
    B(const char *aName, const char *aCaption, const char *aParent)
    {
        i.Name = QString::fromUtf8(aName);
        i.Caption = QString::fromUtf8(aCaption);
        i.Parent = QString::fromUtf8(aParent);
    }
    // The kind decides more than the look: States hides an entry without visible children only if
    // it is marked here. A row that others name as their parent but that lacks this call would
    // stay visible when all of them are hidden.
    B &sub()
    {
        i.Kind = TMenuItemKind::Submenu;
        return *this;
    }
    B &large()
    {
        i.Kind = TMenuItemKind::LargeButton;
        return *this;
    }
    // Launch, target and parameters are replaced together, so of two launcher calls in one chain
    // only the last counts and the parameters of the first are dropped. The reference returned is
    // to the temporary row, which lives until the whole expression ends; by then the conversion
    // below has copied the item out.
    B &go(TMenuLaunch aLaunch, const char *aTarget, TParams aParams = {})
    {
        i.Launch = aLaunch;
        i.Target = QString::fromUtf8(aTarget);
        i.Parameters = std::move(aParams);
        return *this;
    }
    // The launchers from here to cmd() differ only in the launch kind they pass to go(). Those
    // without a parameter argument clear the list, because go() then stores its empty default.
    B &doc(const char *t, TParams p = {}) { return go(TMenuLaunch::Document, t, std::move(p)); }
    B &card(const char *t, TParams p = {}) { return go(TMenuLaunch::Card, t, std::move(p)); }
    B &browse(const char *t, TParams p = {}) { return go(TMenuLaunch::Browse, t, std::move(p)); }
    B &input(const char *t, TParams p = {}) { return go(TMenuLaunch::Input, t, std::move(p)); }
    B &report(const char *t) { return go(TMenuLaunch::Report, t); }
    B &exec(const char *t, TParams p = {}) { return go(TMenuLaunch::ClassFunction, t, std::move(p)); }
    B &modal(const char *t) { return go(TMenuLaunch::PlainModal, t); }
    // The target is the name of a setting, such as "ReceteSistemiAdresi", and not the address
    // itself, so the address can differ between installations without a change to the table.
    B &url(const char *aSetting) { return go(TMenuLaunch::Url, aSetting); }
    B &cmd(const char *aCommand) { return go(TMenuLaunch::Command, aCommand); }
    // A tool of the service menu: a command of its own name, registered by its subsystem.
    B &tool() { return go(TMenuLaunch::Command, i.Name.toUtf8().constData()); }
    // This only records the window's name next to the command. States does not look at it, so a
    // row is neither hidden nor disabled on account of its window.
    B &needs(const char *aWindow)
    {
        i.Window = QString::fromUtf8(aWindow);
        return *this;
    }
    // The section code makes the row depend on a view right: States hands both values to
    // HasViewRight, for example "alışlar.alışfaturası" with true for miAlisFaturasi. A row without
    // this call is not checked for a view right at all. Two rows may share a code, as
    // miHizliStokGirisi and btnStokSifirlama do; the one right then shows or hides both.
    B &code(const char *aCode, bool aDated = false)
    {
        i.SectionCode = QString::fromUtf8(aCode);
        i.Dated = aDated;
        return *this;
    }
    // A row has one mode condition, not a set of them, so a second call in the chain replaces the
    // first. Section code and guards are kept in other fields and apply in addition to it.
    B &shown(TMenuShown s)
    {
        i.Shown = s;
        return *this;
    }
    // The row stays in the table: Find and Children still return it and States has an entry for
    // it, with Visible false. It also does not count as a visible child when its menu is checked
    // for being empty.
    B &never() { return shown(TMenuShown::Never); }
    B &service() { return shown(TMenuShown::ServiceMode); }
    // Latin-1 is enough here because the key names, such as "Ctrl+F7", are plain ASCII, unlike the
    // captions.
    B &key(const char *aShortcut)
    {
        i.Shortcut = QString::fromLatin1(aShortcut);
        return *this;
    }
    B &noOwner()
    {
        i.NoOwner = true;
        return *this;
    }
    B &one()
    {
        i.OnlyOneInstance = true;
        return *this;
    }
    B &kind(int aShowKind)
    {
        i.ForceShowKind = aShowKind;
        return *this;
    }
    B &closeAfterSave()
    {
        i.CloseAfterSave = true;
        return *this;
    }
    // Unlike the section code, the guard asks for the right to one particular action.
    // btnHastaBirlestirme, for instance, needs yatSil on "tanımlar.hastatanımları", so the right
    // to view the patient definitions is not enough for it. MayRun lets a top role pass without
    // asking for the right.
    B &guard(const char *aCode, TYetkiAksiyonTipi aAction)
    {
        i.GuardCode = QString::fromUtf8(aCode);
        i.GuardAction = aAction;
        return *this;
    }
    // The service-mode tools that rebuild the schema or rewrite data in
    // bulk: service mode is only a switch of the command line, so a user of
    // a top role is asked for as well.
    B &superUser()
    {
        // This adds to the mode condition and does not replace it: a row with both service() and
        // superUser() is hidden from a top role outside service mode, and from an ordinary user
        // inside it.
        i.GuardSuperUser = true;
        return *this;
    }
    // The implicit conversion is what lets a chain of calls stand directly as an element of a
    // QList<TMainMenuItem>. It returns a copy, so nothing in the table refers back to the builder.
    operator TMainMenuItem() const { return i; }
};

// The value keeps the type it is written with: P("FisTipi", 1) carries an int and P("MultiSelect",
// true) a bool, while kTrueText below carries a string. Changing one form into the other changes
// what the opened window receives.
QPair<QString, QVariant> P(const char *aName, const QVariant &aValue) { return {QString::fromLatin1(aName), aValue}; }
// This constant is set up at run time during static initialisation, and ilkMenuler() reads it. The
// table must therefore not be asked for from a static initialiser of another source file, where
// this value may not exist yet.
const QVariant kTrueText = QStringLiteral("true"); // passed as the text "true"

// The parents, the definitions, purchases, sales, stock, prices and analyses.
QList<TMainMenuItem> ilkMenuler()
{
    // The letters save repeating the parents' names in the rows. A parent must match the Name of a
    // submenu row exactly: a misspelt one compiles, but the row is then found under no menu. The
    // order of the rows matters as well, since Children returns them in table order.
    const char *T = "siTanimlar", *A = "siAlislar", *S = "siSatislar", *K = "siStoklar", *F = "siFiyatlar",
               *N = "siAnalizler";
    // clang-format off
    return {
        B("siTanimlar", "Tanımlar", "").sub(),
        B("siAlislar", "Alışlar", "").sub(),
        B("siSatislar", "Satışlar", "").sub(),
        B("siStoklar", "Stoklar", "").sub(),
        B("siFiyatlar", "Fiyatlar", "").sub(),
        B("siAnalizler", "Analizler", "").sub(),
        B("siRaporlar", "Raporlar", "").sub(),
        B("siHizmet", "Hizmet", "").sub(),
        B("siServis", "Servis", "").sub(),
        B("siDiger", "Diğer", "").sub(),
        B("siPencere", "Pencere", "").sub(),
        B("siYardim", "Yardım", "").sub(),
        B("btnClose", "Çıkış", "").cmd("Close"),

        B("miUrunTanimlari", "Ürün Tanımları", T).browse("TFStokSec").code("tanımlar.ürüntanımları"),
        B("miCariTanimlari", "Cari Tanımları", T).browse("TFCariSec", {P("InitialHesapTipi", 0)}).code("tanımlar.caritanımları"),
        B("miHastaTanimlari", "Hasta Tanımları", T).browse("TFHastaSec").code("tanımlar.hastatanımları"),
        B("miKurumTanimlari", "Kurum Tanımları", T).browse("TFKurumSec").code("tanımlar.kurumtanımları"),
        B("miDoktorTanimlari", "Doktor Tanımları", T).browse("TFDoktorSec").code("tanımlar.doktortanımları"),
        B("miKurGirisi", "Kur Girişi", T).never(),
        B("miCalintiReceteleri", "Çalıntı Reçeteler", T).browse("TFCalintiRecete").code("tanımlar.çalıntıreçeteler"),
        B("btnRolTanimlari", "Rol Tanımları", T).card("TFRol").code("tanımlar.roltanımları"),
        B("miKullaniciTanimlari", "Kullanıcı Tanımları", T).browse("TFKullaniciSec").code("tanımlar.kullanıcıtanımları"),
        B("miProgramAyarlari", "Program Ayarları", T).card("TFProgramAyar").code("tanımlar.programayarları"),
        B("miEczaneTanimlari", "Eczane Tanımları", T).card("TFEczane").code("tanımlar.eczanetanımları"),

        B("miAlisFaturasi", "Alış Faturası", A).doc("TFFatura", {P("FisTipi", 1)}).code("alışlar.alışfaturası", true),
        B("miGelenFaturalarVeOdemeler", "Gelen Faturalar ve Ödemeleri", A)
            .browse("TFFaturaSec", {P("MultiSelect", kTrueText), P("InitialFaturaTipi", 1), P("IsOdemeSecim", kTrueText)}),
        B("miAlisIadeFaturasi", "Alış İadelerinin Girişi (Fatura)", A).doc("TFFatura", {P("FisTipi", 5)}).code("alışlar.alışiadefaturası", true),
        B("miSiparisHazirlama", "Sipariş Hazırlama", A).doc("TFSiparisHazirlama").code("alışlar.siparişhazırlama"),
        B("miVerilenSiparisler", "Verilen Siparişler", A).doc("TFVerilenSiparisler").code("alışlar.verilensiparişler"),
        B("miCariHareketIslemleri", "Cari Hareket İşlemleri", A).doc("TFCariHareketIslemleri").code("alışlar.carihareketişlemleri", true),
        B("miOrtalamaVadeOdemePlani", "Ortalama Vade İçin Ödeme Planı", A).doc("TFOrtalamaVadeOdemePlani"),
        B("miEFaturaAktarimi", "Depo Fatura Aktarımı", A).browse("TFEFaturaAktar"),

        B("miPerakendeSatislar", "Perakende Satışlar", S).doc("TFPerakendeSatis").key("Ctrl+F7").code("satışlar.perakendesatışlar", true),
        B("miOkcQrCodeReader", "OKC QRCode Okuyucu", S).exec("TFOkcQrCodeReader").kind(1).key("Ctrl+Q").shown(TMenuShown::Okc),
        B("miFiyatGor", "Fiyat Gör", S).exec("TFFiyatGor").kind(1).key("F11").code("satışlar.fiyatgör"),
        B("miReceteliSatislar", "Reçeteli Satışlar", S).doc("TFRecete").code("satışlar.reçetelisatışlar", true),
        B("miHesapliReceteDokumu", "Hesaplı Reçete Dökümü", S)
            .browse("TFReceteSec", {P("isHesapliReceteDokumu", true), P("MultiSelect", true)}),
        B("miSatisIadeGirisi", "Satış İadelerinin Girişi", S).doc("TFSatisIade").code("satışlar.satışiadelerigirişi", true),
        B("miKesilenFaturalar", "Kesilen Faturalar", S).browse("TFKesilenFaturalar").code("satışlar.kesilenfaturalar"),
        B("btnSahisFaturasi", "Satış / Şahıs Faturası", S).doc("TFResmiFatura"),
        B("btnFaturaYazdir", "Fatura Yazdır", S).card("TFFaturaYazdir").noOwner(),
        // A window of lists and batch actions, no record to save: it opens as the
        // main window's child without the card launcher's parameters.
        B("btnEBelgeYonetimi", "e-Belge Yönetimi", S).exec("TFEBelgeYonetimi").code("satışlar.ebelgeyönetimi"),
        B("miBorcIlacGirisi", "Borç İlaç Girişi", S).doc("TFBorcIlac").one().code("satışlar.borçilaçtakibi", true),
        B("miMedulaReceteGirisi", "Medula Reçete Girişi", S).cmd("Medula").needs("TFSGKAktarim"),
        B("miOzelSigortaAktarimi", "Özel Sigorta Aktarımı", S).input("TFOzelSigortaAktarimi"),
        B("miIsbankasiReceteGirisi", "İş Bankası Reçete Girişi", S).exec("TFIsBankasiAktarim").one(),
        B("miAciBademReceteGirisi", "Sencard Aktarımları", S).exec("TFSencardAktarimlari"),
        B("miEksikReceteAktarimi", "Eksik Reçete Aktarımı", S).exec("TFEksikReceteAktarimi"),
        B("miEcpIlacPlatformu", "ECP İlaç Platformuna", S).url("EcpIlacPlatformuAdresi"),
        B("miTskReceteGirisi", "TSK Reçete Girişi", S),
        B("miRenkliRecete", "Reçetem Sistemi", S).url("ReceteSistemiAdresi"),
        B("miRenkliRecete2", "Reçetem Sistemi v2", S).exec("TFReceteAktarim", {P("ReceteAktarimTipi", 6)}),
        B("miTevziListesi", "Tevzi Listesi", S).browse("TFTevziListesi"),
        B("miTibbiMalzemeGirisi", "Tıbbi Malzeme Reçete Girişi", S).exec("TFTibbiMalzemeGiris"),
        B("miReceteTevziSistemi", "Reçete Tevzi Sistemi", S).url("ReceteTevziSistemiAdresi"),

        B("siTakasIslemleri", "Takas İşlemleri", K).sub().code("stoklar.takasişlemleri", true),
        B("miTakasGirisi", "Takas İşlemleri", "siTakasIslemleri").doc("TFTakas").one(),
        B("miUzlasilanTakaslar", "Uzlaşılan Takaslar", "siTakasIslemleri").doc("TFUzlasilmisTakas"),
        B("miHizliStokGirisi", "Hızlı Stok Girişi", K).doc("TFHizliStokGirisi").one().code("stoklar.hızlıstokgirişi", true),
        B("miElTerminalineStokGonder", "El Terminaline Stok Gönderme", K).never(),
        B("miStokSayimFisi", "Stok Sayım Fişi", K).doc("TFStokSayim").one().code("stoklar.stoksayımfişi", true),
        B("miMiadiDolanZayiatCikislari", "Miadı Dolan ve Zayiat Çıkışları", K)
            .doc("TFZayiat", {P("FisTipi", 8)}).code("stoklar.miadıdolanvezayiatçıkışları", true),
        B("miMinMaxDegerAtama", "Minimum Maksimum Değer Atama", K).exec("TFStokMinMaxDegerAta").kind(2),
        B("miStokBirlestirme", "Stok Birleştirme", K).doc("TFStokBirlestirme"),
        B("miKarekodSorgulama", "Karekod Sorgu", K).exec("TFKarekodSorgulama"),
        B("miKarekodYazdirma", "Karekod Yazdırma", K).report("TFKareKodYazdirma"),
        B("miItsTopluBildirim", "İTS Toplu Bildirim", K).doc("TFITSTopluBildirim"),
        B("miItsOnlineIslemler", "İTS Online İşlemler", K).cmd("ItsOnlineIslemler").needs("TFItsOnlineIslemler"),
        B("miKarekodKontrol", "Karekod Kontrol", K).report("TFKarekodKontrol"),
        B("miRReceteStokDuzenleme", "Renkli Reçete Stok Düzenleme", K).cmd("SayimUyarisi").needs("TFRenkliReceteStokKontrol"),
        B("miStokAffiIslemleri", "Stok Affı İşlemleri", K).cmd("SayimUyarisi").needs("TFStokAffiIslemleri"),

        B("miHizliFiyatDegisikligi", "Hızlı Fiyat Değişikliği", F).browse("TFFiyatDegistir").code("fiyatlar.hızlıfiyatdeğişikliği"),
        B("miFiyatBandrolBasimi", "Fiyat Bandrol Basımı", F).report("TFFiyatBandrolBasimi").code("fiyatlar.fiyatbandrolbasımı"),

        B("miCiroKarllikTahsilatAnalizi", "Ciro Karlılık ve Tahsilat Analizleri", N)
            .report("TFKarlilikVeTahsilatAnalizi").code("analizler.cirokarlılıkvetahsilatanalizi"),
        B("miGelirGiderPlanlamaTablosu", "Gelir Gider Planlama Tablosu", N).never(),
        B("miSatisIhtiyacFazlasiEksigiUrunler", "Satış (İhtiyaç) Fazlası Eksiği Ürünler", N).never(),
    };
    // clang-format on
}

// The reports, services, service tools, the other items, the windows and help.
QList<TMainMenuItem> sonrakiMenuler()
{
    // The menus these letters name are themselves declared in ilkMenuler(). That works because
    // parents are looked up by name after both lists are joined. Inner menus such as
    // "siStokRaporlari" are written out in full, and their own rows stand in this list.
    const char *R = "siRaporlar", *H = "siHizmet", *V = "siServis", *D = "siDiger", *W = "siPencere", *Y = "siYardim";
    // clang-format off
    return {
        B("siStokRaporlari", "Stok Raporları", R).sub(),
        B("miUrunlerListesi", "Ürünler Listesi", "siStokRaporlari").report("TFStokRapor_UrunListesi").code("raporlar.stokraporlari.ürünlistesi"),
        B("miHareketGormeyenUrunlerListesi", "Hareket Görmeyen Ürünler Listesi", "siStokRaporlari").report("TFStokRapor_HareketGormeyenUrunlerListesi").code("raporlar.stokraporlari.hareketgörmeyenürünlerlistesi"),
        B("miStokHareketleriListesi", "Stok Hareketleri Listesi", "siStokRaporlari").report("TFStokRapor_HareketListesi").code("raporlar.stokraporlari.stokhareketlerilistesi"),
        B("miStokFazlasiUrunlerListesi", "Stok Fazlası Ürünler Listesi", "siStokRaporlari").report("TFStokRapor_StokFazlasiUrunlerListesi").code("raporlar.stokraporlari.stokfazlasıürünlerlistesi"),
        B("miMiadiDolacakUrunlerListesi", "Miadı Dolacak Ürünler Listesi", "siStokRaporlari").report("TFStokRapor_MiadiDolacakUrunlerListesi").code("raporlar.stokraporlari.miadıdolacakürünlerlistesi"),
        B("miAlisFaturaListesi", "Alış Fatura Listesi", "siStokRaporlari").report("TFStokRapor_AlisFaturaListesi").code("raporlar.stokraporlari.alışfaturalistesi"),
        B("miTakaslarListesi", "Takaslar Listesi", "siStokRaporlari").report("TFStokRapor_TakaslarListesi").code("raporlar.stokraporlari.takaslarlistesi"),
        B("miZamAlanUrunFirmalarListesi", "Zam Alan Ürün ve Firmalar", "siStokRaporlari").report("TFStokRapor_ZamAlanUrunFirma").code("raporlar.stokraporlari.zamalanürünfirmalarlistesi"),
        B("miBitimSuresiDolacakIlaclar", "Bitim Süresi Dolacak İlaçlar", "siStokRaporlari").report("TFStokRapor_BitimSuresiDolacakListesi").code("raporlar.stokraporlari.bitimsüresidolacakilaçlarlistesi"),
        B("miSeriSonDurumListesi", "Seri Son Durum Listesi", "siStokRaporlari").report("TFStokRapor_SeriSonDurumListesi").code("raporlar.stokraporlari.serisondurumlistesi"),
        B("miSeriHareketleriListesi", "Seri Hareketleri", "siStokRaporlari").report("TFStokRapor_SeriHareketListesi").code("raporlar.stokraporlari.serihareketlerilistesi"),
        B("miSatisKarlilikListesi", "Satış Karlılık", "siStokRaporlari").report("TFStokRapor_SatisKarlilik").code("raporlar.stokraporlari.satışkarlılık"),
        B("miSatisAnalizListesi", "Satış Analiz Listesi", "siStokRaporlari").report("TFStokRapor_SatisAnalizListesi"),
        B("siCariRaporlari", "Cari Raporları", R).sub(),
        B("miCariSonDurumListesi", "Cari Sondurum Listesi", "siCariRaporlari").report("TFCariRapor_SonDurumListesi").code("raporlar.cariraporları.carisondurumlistesi"),
        B("miHareketGormeyenCarilerListesi", "Hareket Görmeyen Cariler Listesi", "siCariRaporlari").report("TFCariRapor_HareketGormeyenlerListesi").code("raporlar.cariraporları.hareketgörmeyencarilerlistesi"),
        B("miCariHareketleriListesi", "Cari Hareketler Listesi", "siCariRaporlari").report("TFCariRapor_HareketlerListesi").code("raporlar.cariraporları.carihareketlerlistesi"),
        B("miGelenFaturalarListesi", "Gelen Faturalar Listesi", "siCariRaporlari").report("TFCariRapor_GelenFaturalarListesi").code("raporlar.cariraporları.gelenfaturalarlistesi"),
        B("miKesilenFaturalarListesi", "Kesilen Faturalar Listesi", "siCariRaporlari").report("TFCariRapor_KesilenFaturalarListesi").code("raporlar.cariraporları.kesilenfaturalarlistesi"),
        B("miOdenecekKdvHesaplama", "Ödenecek KDV Hesaplama", "siCariRaporlari").code("raporlar.cariraporları.odenecekkdvhesaplama"),
        B("miGelirGiderSimulasyonu", "Gelir/Gider Simülasyonu", "siCariRaporlari").code("raporlar.cariraporları.gelirgidersimulasyonu"),
        B("siReceteRaporlari", "Reçete Raporları", R).sub(),
        B("siKurumReceteRaporlari", "Kurum Reçete Raporları", "siReceteRaporlari").sub(),
        B("miKurumlarListesi", "Kurumlar Listesi", "siKurumReceteRaporlari").report("TFReceteRapor_KurumlarListesi").code("raporlar.reçeteraporları.kurumreceteraporları.kurumlarlistesi"),
        B("miKurumReceteleriListesi", "Kurum Reçeteleri Listesi", "siKurumReceteRaporlari").report("TFReceteRapor_KurumReceteleriListesi").code("raporlar.reçeteraporları.kurumreceteraporları.kurumreçetelerilistesi"),
        B("miKurumaAitHastalarListesi", "Kuruma Ait Hastalar Listesi", "siKurumReceteRaporlari").report("TFReceteRapor_KurumaAitHastalar").code("raporlar.reçeteraporları.kurumreceteraporları.kurumaaithastalarlistesi"),
        B("siDoktorReceteRaporlari", "Doktor Reçete Raporları", "siReceteRaporlari").sub(),
        B("miDoktorlarListesi", "Doktorlar Listesi", "siDoktorReceteRaporlari").report("TFReceteRapor_DoktorlarListesi").code("raporlar.reçeteraporları.doktorreçeteraporları.doktorlarlistesi"),
        B("miDoktorReceteleriListesi", "Doktor Reçeteleri Listesi", "siDoktorReceteRaporlari").report("TFReceteRapor_DoktorReceteleriListesi").code("raporlar.reçeteraporları.doktorreçeteraporları.doktorreçetelerilistesi"),
        B("miDoktorIlaclariListesi", "Doktor İlaçları Listesi", "siDoktorReceteRaporlari").report("TFReceteRapor_DoktorIlaclariListesi").code("raporlar.reçeteraporları.doktorreçeteraporları.doktorilaçlarılistesi"),
        B("siHastaReceteRapolari", "Hasta Reçete Raporları", "siReceteRaporlari").sub(),
        B("miHastalarListesi", "Hastalar Listesi", "siHastaReceteRapolari").report("TFReceteRapor_HastalarListesi").code("raporlar.reçeteraporları.hastareçeteraporları.hastalarlistesi"),
        B("miHastaReceteleriListesi", "Hasta Reçeteleri Listesi", "siHastaReceteRapolari").report("TFReceteRapor_HastaReceteleriListesi").code("raporlar.reçeteraporları.hastareçeteraporları.hastareçetelerilistesi"),
        B("miHastaIlaclariListesi", "Hasta İlaçları Listesi", "siHastaReceteRapolari").report("TFReceteRapor_HastaIlaclariListesi").code("raporlar.reçeteraporları.hastareçeteraporları.hastailaçlarılistesi"),
        B("miKYMTReceteler", "Kırmızı-Yeşil-Mor-Turuncu-Kontrola Tabi Reçeteler", "siReceteRaporlari").report("TFReceteRapor_KymtReceteler").code("raporlar.reçeteraporları.kymtreçetelerlistesi"),
        B("miReceteKayitDefteri", "Reçete Kayıt Defteri", "siReceteRaporlari").report("TFReceteRapor_ReceteKayitDefteri").code("raporlar.reçeteraporları.reçetekayıtdefteri"),
        B("miTakibiZorunluIlacListesi", "Takibi Zorunlu İlaç Listesi", R).report("TFTakibiZorunluIlaclarListesi").code("raporlar.takibizorunluilaçlistesi"),
        B("miBorcluHastaRaporu", "Borçlu Hastalar Raporu", R).report("TFBorcluHastalarListesi").code("raporlar.borçluhastalarraporu"),
        B("miAdresEtiketBasimi", "Adres Etiket Basımı", R).report("TFAdresEtiketBasimi").code("raporlar.adresetiketbasımı"),
        B("miKasaRaporu", "Kasa Raporu", R).report("TFKasaRapor").code("raporlar.kasaraporu"),
        B("miEnvanterHazirlama", "Envanter Hazırlama", R).report("TFEnvanterHazirlama").code("raporlar.envanterhazırlama"),
        B("miSayimKarsilastirma", "Sayım Karşılaştırma", R).report("TFSayimKarsilastirma"),
        B("miKullaniciTakipRaporu", "Kullanıcı Takip Raporu", R).report("TFKullaniciTakipRapor").code("raporlar.kullanıcıtakipraporu"),
        B("miOzelReceteListesi", "Özel Reçete Listesi", R).report("TFOzelReceteListesi"),
        B("miUtsServisRaporlari", "ÜTS Servis Raporları", R).card("TFUtsServisRaporlari").closeAfterSave().shown(TMenuShown::UtsReady),

        B("siSmsGonderme", "SMS Gönderme", H).sub(),
        B("miGenelMesajGonderimi", "Genel Mesaj Gönderimi", "siSmsGonderme").report("TFGenelMesajGonderimi").guard("hizmetler.smsgönderme", yatYeni),
        B("miUrunKampanyaGonderme", "Ürün Kampanya Bilgileri", "siSmsGonderme").report("TFUrunKampanyaBilgileri").guard("hizmetler.smsgönderme", yatYeni),
        B("miIlaciBitecekHastalaraHatirlatma", "İlacı Bitecek Hastalara Hatırlatma Bilgileri", "siSmsGonderme").report("TFIlaciBitecekHastalaraHatirlatma").guard("hizmetler.smsgönderme", yatYeni),

        B("miKullaniciDegistir", "Kullanıcı Değiştir", V).cmd("KullaniciDegistir"),
        B("btnSohbet", "Kullanıcılar Arası Sohbet", V).cmd("Sohbet"),
        B("miIEGMIlaclariniGuncelle", "İEGM İlaçlarını Güncelle ve Birleştir", V).exec("TFiegmGuncelle"),
        B("miFiyatGuncelle", "Fiyat Güncelle v2", V).never(),
        B("miReceteDefterNoDuzenle", "Reçete Defter No Düzenleme", V).input("TFReceteDefterNoDuzenle").noOwner(),
        B("btnStokSifirlama", "Stok Sıfırlama", V).input("TFStokSifirla").noOwner().code("stoklar.hızlıstokgirişi", true),
        B("btnSeriAdedineStokAdedineAta", "İlaçlarda Seri Adetini Stok Adedine Yaz", V).input("TFStokMevcutEsitle").noOwner(),
        B("btnKdvDegisimCalistir", "KDV Degisim Yeniden Çalıştır", V).tool().service().superUser(),
        B("btnKdvDegisim", "KDV Değişim", V).exec("TFKdvDegisim"),
        B("btnIngenicoIndir", "Norvik Ingenico Dosyalarını İndir", V).tool(),
        B("btnPaylasimIndir", "Kalmora Paylasim Dosyalarını İndir", V).tool(),
        B("btnHastaBirlestirme", "Otomatik Hasta Birleştirme", V).tool().guard("tanımlar.hastatanımları", yatSil),
        B("btnManuelHastaBirlestirme", "Manuel Hasta Birleştirme", V).tool().guard("tanımlar.hastatanımları", yatSil),
        B("btnUrunResimleriniIndir", "Ürün Resimlerini İndir", V).exec("TFUrunResimleriniIndir"),
        B("btnKurBilgileriGuncelle", "Kur Bilgilerini Güncelle", V).tool(),
        B("btnCetasSessionSifirla", "CETAS Session Sıfırla", V).tool().service(),
        B("btnItsTokenSifirla", "ITS Token Sıfırla", V).tool(),
        B("btnKdvGuncelle", "KDV Güncelle (Dosyadan)", V).tool().service().superUser(),
        B("btnFiyatveUrunGrubuGuncelle", "Fiyat Güncelle ve Urun Gruplarını Beşeri İlaç yap (Dosyadan)", V).tool().service().superUser(),
        B("btnFiyatDosyasiOlustur", "Fiyat Dosyası Oluştur", V).modal("TFFiyatDosyasiOlustur").service(),
        B("btnRenkliReceteDosyasiOlustur", "Renkli Reçete Dosyası Oluştur", V).tool().service(),
        B("btnStokKdvListesiDosyasiOlustur", "Stok Kdv Listesi Dosyası Oluştur", V).tool().service(),
        B("btnEtkenMaddeOlustur", "Etken Madde Dosyasını Oluştur", V).tool().service(),
        B("btnEtkenMaddeYukle", "Etken Madde Dosyasını Yükle", V).tool(),
        B("miKamuEsdeger", "Kamu İndirim Oranı ve Eşdeğer Grup Aktarımı", V).cmd("KamuEsdeger").needs("TFEk2D"),
        B("miDataAktarim", "Data Aktarım", V).cmd("DataAktarim").shown(TMenuShown::DataTransferMode),
        B("miYedekIslemleri", "Yedek İşlemleri", V).cmd("YedekIslemleri"),
        B("siServiceTools", "Servis Menü", V).sub().service(),
        B("miORMWatcher", "Aurelius İzleyici", "siServiceTools").tool(),
        B("miDatabaseSetup", "Veritabanı Ayarları", "siServiceTools"),
        B("miCreateDatabase", "Veritabanı Şemasını Oluştur", "siServiceTools").tool().superUser(),
        B("miUpdateDatabase", "Veritabanı Şemasını Upgrage Et", "siServiceTools").tool().superUser(),
        B("miDropDatabase", "Veritabanı Şemasını Sil", "siServiceTools").tool().superUser(),
        B("miVerifyDatabase", "Veritabanı Şemasını Kontrol Et", "siServiceTools").tool(),
        B("miRecreateReportDesigns", "Rapor Tasarımlarını Veritabanına Geri Yükle", "siServiceTools").tool().superUser(),
        B("miRecreateDatabaseObjects", "Veritabanı Method'larını Yeniden Oluştur", "siServiceTools").tool().superUser(),
        B("miFeedDatabase", "Veritabanına Örnek Kayıtlar Oluştur", "siServiceTools").tool().superUser(),
        B("miBackupForeignKeys", "Veritabanı Foreign Key Bilgilerini Yedekle", "siServiceTools").tool().superUser(),
        B("miDropForeignKeys", "Veritabanı Foreign Key Bilgilerini Sil", "siServiceTools").tool().superUser(),
        B("miRestoreForeignKeys", "Veritabanı Foreign Key Bilgilerini Geri Yükle", "siServiceTools").tool().superUser(),
        B("miBackupDatabase", "Veritabanını Yedekle...", "siServiceTools").tool(),
        B("siVademecumTools", "Vademecum Araçları", V).sub().service(),
        B("btnVademecumKayit", "Vademecum Kayıt", "siVademecumTools").modal("TFVademecumKayit").service(),
        B("btnVademecumTaniGuncelle", "Vademecum Tanıları Al", "siVademecumTools").tool().service(),
        B("btnVademecumAtcKodGuncelleme", "Vademecum Atc Kodları Al", "siVademecumTools").tool().service(),
        B("btnVademecumFirmalariAl", "1. Vademecum Firmaları Al", "siVademecumTools").tool().service(),
        B("btnVademecumTumUrunGuncelle", "2. Vademecum Tüm Ürünleri , Atc, Eşdeğer ve SGK Kodları Al", "siVademecumTools").tool().service().superUser(),
        B("btnVademecumFiyatGuncelleme", "3. Vademecum Fiyat,Geri Odeme Durumu,Stok Durumu Güncelleme", "siVademecumTools").tool().service().superUser(),
        B("btnVademecumIleriFiyat", "4. Vademecum İleri Tarihli Fiyatları Güncelle", "siVademecumTools").tool().service().superUser(),
        B("btnVademecumRenkliReceteEntegrasyon", "5. Vademecum Renkli Reçete Entegrasyonu ve Tick Name, Firma Güncelleme", "siVademecumTools").tool().service().superUser(),
        B("btnUrunleriDosyadanAl", "6. Dosyadan Al (Excel)", "siVademecumTools").tool().service().superUser(),
        B("siDataCorrectionTools", "Data Hata Düzeltme Araçları", V).sub().service(),
        B("miReceteBorcHareketiDuzeltici", "Reçete Borç Hareketi Düzeltici", "siDataCorrectionTools").tool().superUser(),
        B("miHKPFarkindanOlusanHataliCKBHareketleriniDuzeltme", "HKP Farkından Dolayı Oluşan Hatali CKB Hareketleri Düzeltme", "siDataCorrectionTools").tool().superUser(),
        B("btnStokTipleriniEsitle", "Ürün Gruplarının Stok Tiplerini Stok Kartına Ata", "siDataCorrectionTools").tool().superUser(),
        B("miAdresBilgileri", "Ülke-Şehir-Mahalle-Semt Bilgileri Güncelle", "siDataCorrectionTools").tool().superUser(),
        B("miEBelgeYonetimiYetkisiEkle", "E-Belge Yönetimi Yetkisi Ekle", "siDataCorrectionTools").tool().superUser(),

        B("miYeniProgramEkleme", "Yeni Program Ekleme", D),
        B("miPencereleriDuzenle", "Pencereleri Düzenle", W),

        B("miYeniNeVar", "Yeni Ne Var !", Y).cmd("YeniNeVar"),
        B("miYeniVersiyonKontrolu", "Yeni Versiyon Kontrolü", Y).cmd("YeniVersiyonKontrolu"),
        B("miNorvikHaberler", "Norvik'tan Haberler", Y).tool(),
        B("miNorvikDestek", "Norvik Destek", Y).cmd("Destek"),
        B("miProgramHakkinda", "Program Hakkında", Y).modal("TFProgramHakkinda"),
    };
    // clang-format on
}

QList<TMainMenuItem> buildItems()
{
    // The order of the two lists is the order of the finished table. Names have to be unique
    // across both: with a duplicate, Find would return the first row, whereas States would keep
    // the state of the last one.
    return ilkMenuler() + sonrakiMenuler();
}

QList<TQuickAccessItem> buildQuickAccess()
{
    // The values fill TQuickAccessItem by position. The first three are all strings, so reordering
    // those fields in the struct would still compile and silently mix up name, caption and source
    // row.
    auto Q = [](const char *n, const char *c, const char *o, bool g = false) {
        return TQuickAccessItem{QString::fromUtf8(n), QString::fromUtf8(c), QString::fromUtf8(o), g};
    };
    // The third text must be the Name of a row in the main table. It cannot be derived by cutting
    // the "2" off the button's own name, as btnSendMessage stands for btnSohbet. States has no
    // entry under a name like "miFiyatGor2"; the state to use is the one of "miFiyatGor". The logo
    // has an empty text because it stands for no row.
    return {
        Q("dxBarLargeButton86", "Logo", ""),
        Q("miPerakendeSatislar2", "Perakende S.", "miPerakendeSatislar", true),
        Q("miFiyatGor2", "Fiyat Gör", "miFiyatGor"),
        Q("miReceteliSatislar2", "Reçeteli Satışlar", "miReceteliSatislar"),
        Q("miCariHareketIslemleri2", "Cari Hareket İşl.", "miCariHareketIslemleri"),
        Q("miTakasGirisi2", "Takas İşlemleri", "miTakasGirisi"),
        Q("miBorcIlacGirisi2", "Borç İlaç Girişi", "miBorcIlacGirisi"),
        Q("miSiparisHazirlama2", "Sipariş H.", "miSiparisHazirlama"),
        Q("miMedulaReceteGirisi2", "Medula Reç. G.", "miMedulaReceteGirisi", true),
        Q("miEFaturaAktarimi2", "E-Fatura Akt.", "miEFaturaAktarimi"),
        Q("miEksikReceteAktarimi2", "Eksik Reçete Akt.", "miEksikReceteAktarimi"),
        Q("miOzelSigortaAktarimi2", "Özel Sigorta Akt.", "miOzelSigortaAktarimi"),
        Q("btnSendMessage", "Mesaj Gönder", "btnSohbet", true),
        Q("miKarekodSorgulama2", "Karekod Sorgu", "miKarekodSorgulama"),
        Q("miItsOnlineIslemler2", "İTS Online İşl.", "miItsOnlineIslemler"),
    };
}

// Answers only for the mode switches of the context. Rights, guards and the schema are applied
// afterwards in States, so true here does not yet mean that the user sees the row.
bool shownByMode(const TMainMenuItem &aItem, const TMenuContext &c)
{
    switch (aItem.Shown) {
    case TMenuShown::Always: return true;
    case TMenuShown::Never: return false;
    case TMenuShown::ServiceMode: return c.ServiceMode;
    case TMenuShown::DataTransferMode: return c.DataTransferMode;
    case TMenuShown::UtsReady: return c.UtsReady;
    case TMenuShown::Okc: return c.OkcUsed;
    }
    // Reached only by a value that has no case above. A new TMenuShown value that is not added to
    // the switch would therefore show its rows in every mode.
    return true;
}

} // namespace

namespace MainMenu {

const QList<TMainMenuItem> &Items()
{
    // Built at the first call and kept until the program ends; the language makes this first
    // initialisation safe between threads. Because the list is const and never rebuilt, the
    // pointers that Find and Children hand out stay valid, and callers need not copy the items.
    static const QList<TMainMenuItem> items = buildItems();
    return items;
}

// The comparison is exact and case-sensitive, and the result is null for an unknown name, so a
// caller has to test it before use.
const TMainMenuItem *Find(const QString &aName)
{
    // The loop variable has to be a reference: the address returned is that of the element in the
    // static table. With a copy it would point to an object that is gone after the return.
    for (const TMainMenuItem &i : Items())
        if (i.Name == aName)
            return &i;
    return nullptr;
}

const QList<TQuickAccessItem> &QuickAccessItems()
{
    static const QList<TQuickAccessItem> items = buildQuickAccess();
    return items;
}

// Gives the direct children only, in table order and whether visible or not; the caller combines
// them with States. An empty name gives the top level, twelve menus and btnClose.
// "siTakasIslemleri" gives miTakasGirisi and miUzlasilanTakaslar. A name without children gives an
// empty list.
QList<const TMainMenuItem *> Children(const QString &aParent)
{
    QList<const TMainMenuItem *> result;
    for (const TMainMenuItem &i : Items())
        if (i.Parent == aParent)
            result.append(&i);
    return result;
}

// The result has an entry for each row of the table and depends only on the context passed in.
// Nothing is cached, so it has to be computed again when the user, a mode or the schema state
// changes. A row's entry says nothing about its parents: a child of a hidden menu can still have
// Visible true.
QHash<QString, TMenuItemState> States(const TMenuContext &aContext)
{
    // The items of the service menu that stay usable on an invalid schema.
    static const QSet<QString> kSchemaItems{
        QStringLiteral("siServis"),         QStringLiteral("siServiceTools"),   QStringLiteral("miFeedDatabase"),
        QStringLiteral("miUpdateDatabase"), QStringLiteral("miCreateDatabase"), QStringLiteral("miDropDatabase"),
        QStringLiteral("miVerifyDatabase")};
    QHash<QString, TMenuItemState> states;
    for (const TMainMenuItem &item : Items()) {
        TMenuItemState s;
        // The mode comes first, and each later step can only take visibility away. A row hidden by
        // an earlier step therefore stays hidden, and the callbacks for rights are not called for
        // it.
        s.Visible = shownByMode(item, aContext);
        // An empty HasViewRight hides every row that has a section code; testing it first also
        // avoids the exception that calling an empty std::function raises.
        if (s.Visible && !item.SectionCode.isEmpty())
            s.Visible = aContext.HasViewRight && aContext.HasViewRight(item.SectionCode, item.Dated);
        if (item.Name == QLatin1String("btnEBelgeYonetimi"))
            s.Visible = s.Visible && aContext.EBelgeUsed;
        // The same function decides here and for a single row, so the menu and a check made before
        // a launch cannot disagree about the guards. It is given the top role separately, because
        // that role replaces the right of a guard code but not the view right tested above.
        if (s.Visible && (item.GuardSuperUser || !item.GuardCode.isEmpty()))
            s.Visible = MayRun(item, aContext.SuperUser, aContext.HasRight);
        // A missing permission for backups hides the row, while a drive that is not local only
        // disables it further down, so a permitted user still sees that the function exists.
        if (item.Name == QLatin1String("miYedekIslemleri"))
            s.Visible = s.Visible && aContext.MayBackup;
        // The two menus are in the set along with the five tools because a disabled menu could not
        // be opened to reach them. Only Enabled changes here: with an invalid schema the service
        // tools still need service mode, and creating, for example, still needs a top role.
        if (!aContext.SchemaValid)
            s.Enabled = kSchemaItems.contains(item.Name);
        // The row is not among the schema items, so on an invalid schema it is already disabled at
        // this point; the "and" keeps a local drive from enabling it again.
        if (item.Name == QLatin1String("miYedekIslemleri"))
            s.Enabled = s.Enabled && aContext.LocalDrive;
        states.insert(item.Name, s);
    }
    // A menu none of whose items the user may see is hidden too (the inner
    // menus first, so an outer one sees their result).
    const QList<TMainMenuItem> &items = Items();
    // Corrects the inner menus below aMenu and tells whether anything in it is visible. It is a
    // std::function because the lambda calls itself through the captured reference. It needs the
    // states of all rows filled in beforehand, and the parents must form no circle, or the
    // recursion would not end.
    std::function<bool(const QString &)> anyShown = [&](const QString &aMenu) {
        bool shown = false;
        // The loop deliberately does not stop at the first visible child, since every inner menu
        // has to be visited to be corrected. If it stopped at a visible siStokRaporlari, an empty
        // siReceteRaporlari later in the same menu would remain on display.
        for (const TMainMenuItem &child : items) {
            if (child.Parent != aMenu)
                continue;
            if (child.Kind == TMenuItemKind::Submenu && states[child.Name].Visible && !anyShown(child.Name))
                states[child.Name].Visible = false;
            // This has to follow the correction above. Without the right for sending messages all
            // three rows of siSmsGonderme are hidden; the menu is then hidden itself, and only
            // because its new state is read here does siHizmet, which has no other child, count as
            // empty too.
            shown = shown || states[child.Name].Visible;
        }
        return shown;
    };
    // Starting from the top level is enough, as the recursion reaches the visible menus below. A
    // user without the view right for miCiroKarllikTahsilatAnalizi loses all of siAnalizler,
    // because its other two rows are never shown. btnClose is passed over, as it is no submenu and
    // has no children to look for.
    for (const TMainMenuItem &item : items)
        if (item.Kind == TMenuItemKind::Submenu && item.Parent.isEmpty() && states[item.Name].Visible
            && !anyShown(item.Name))
            states[item.Name].Visible = false;
    return states;
}

// Judges only the two guards. A row without a guard gives true even if its section code or mode
// would hide it, so those conditions must be taken from States.
bool MayRun(const TMainMenuItem &aItem, bool aSuperUser,
            const std::function<bool(const QString &, TYetkiAksiyonTipi)> &aHasRight)
{
    // Tested first because no right can stand in for the top role: a row that also had a guard
    // code would still be refused to an ordinary user who holds that right.
    if (aItem.GuardSuperUser && !aSuperUser)
        return false;
    // A top role passes without the callback being asked. For other users an empty callback counts
    // as a refusal, so a caller that forgets to supply it locks the guarded rows and does not open
    // them.
    if (!aItem.GuardCode.isEmpty())
        return aSuperUser || (aHasRight && aHasRight(aItem.GuardCode, aItem.GuardAction));
    return true;
}

} // namespace MainMenu
