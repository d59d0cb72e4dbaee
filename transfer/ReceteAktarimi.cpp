#include "transfer/ReceteAktarimi.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/HastaService.h"
#include "prescription/ReceteService.h"
#include "stock/StokFisFastWriter.h"
#include "stock/StokSorgu.h"
#include "transfer/DataAktarim.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>
#include <vector>

const QString TReceteAktarimi::DuzeltmeAciklamasi = QStringLiteral("Devir Reçeteden Stok Düzeltme");

namespace {

// The whole result at once: the services write through the same connection
// while a source is walked.
QSqlQuery sorgu(QSqlDatabase &aDb, const QString &aSql, const QVariantList &aParametreler = {})
{
    QSqlQuery q(aDb);
    bool ok = q.prepare(aSql);
    for (const QVariant &v : aParametreler)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        throw Exception(q.lastError().text());
    return q;
}

// Readers of a column by name, of a query's row or a kept record alike.
template <class R>
QString metin(const R &q, const char *aKolon)
{
    return q.value(QLatin1String(aKolon)).toString();
}

template <class R>
int tam(const R &q, const char *aKolon)
{
    return q.value(QLatin1String(aKolon)).toInt();
}

template <class R>
double sayi(const R &q, const char *aKolon)
{
    return q.value(QLatin1String(aKolon)).toDouble();
}

template <class R>
bool bir(const R &q, const char *aKolon)
{
    return tam(q, aKolon) == 1;
}

template <class R>
QDateTime tarih(const R &q, const char *aKolon)
{
    const QVariant v = q.value(QLatin1String(aKolon));
    if (v.isNull())
        return {};
    QDateTime t = v.toDateTime();
    if (t.isValid() && t.date().year() < 1900)
        t = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return t;
}

// The old prescription colour; an unknown one is taken as white.
TReceteTuru receteTuru(int aEski)
{
    switch (aEski) {
    case 1: return rturYesil;
    case 2: return rturKirmizi;
    case 3: return rturOzel;
    case 4: return rturMor;
    case 5: return rturTuruncu;
    default: return rturBeyaz;
    }
}

// The old coverage type; 0, 1 and any unknown one are the 4A insured.
TReceteKapsamTuru kapsamTuru(int aEski)
{
    return aEski >= 2 && aEski <= 17 ? TReceteKapsamTuru(aEski) : rkt4ASigortali;
}

TRecHastaTipi hastaTipi(int aEski)
{
    if (aEski == 1)
        return htipEmekli;
    if (aEski == 2 || aEski == 3)
        return htipDiger;
    return htipCalisan;
}

bool bos(const QString &aMetin)
{
    return aMetin.trimmed().isEmpty();
}

const char *const kFonksiyonlar[] = {
    // The serial movements are read by their line here and in the clean-up,
    // without the kind the copy's index starts with.
    "CREATE INDEX IF NOT EXISTS IX_KALMORA_FB_STK_SERIHAR_FISHARID ON kalmora_fb.STK_SERIHAR (FISHARID)",
    "DROP FUNCTION IF EXISTS kalmora_fb.RECETESIL(integer)",
    "DROP FUNCTION IF EXISTS kalmora_fb.GetSeriSonDurum(integer, integer)",
    // The state of a serial's newest final movement left when the movement
    // of aStokHarId goes; -1 when no other final movement is left.
    "CREATE FUNCTION kalmora_fb.GetSeriSonDurum(aSeriId integer, aStokHarId integer) RETURNS integer "
    "LANGUAGE plpgsql STABLE AS $$ "
    "DECLARE d integer; "
    "BEGIN "
    "  SELECT DURUM INTO d FROM kalmora_fb.STK_SERIHAR "
    "   WHERE SERIID = aSeriId AND ISGECICI = 0 AND FISHARID IS DISTINCT FROM aStokHarId ORDER BY ID DESC LIMIT 1; "
    "  IF NOT FOUND THEN RETURN -1; END IF; "
    "  RETURN coalesce(d, 0); "
    "END $$",
    // One old prescription out of the interim copy: its sale rows with their
    // serial movements (a serial keeps the state of its newest other
    // movement, or goes when it has none), the prescription, its discounts.
    "CREATE FUNCTION kalmora_fb.RECETESIL(aReceteId integer) RETURNS void LANGUAGE plpgsql AS $$ "
    "DECLARE h record; s record; d integer; "
    "BEGIN "
    "  FOR h IN SELECT ID FROM kalmora_fb.STOKHAR WHERE ISLEMYERI IN (22, 23) AND ISLEMNO = aReceteId LOOP "
    "    FOR s IN SELECT DISTINCT SERIID FROM kalmora_fb.STK_SERIHAR "
    "              WHERE FISID = aReceteId AND FISHARID = h.ID AND ISGECICI = 0 AND SERIID IS NOT NULL LOOP "
    "      d := kalmora_fb.GetSeriSonDurum(s.SERIID, h.ID); "
    "      IF d > -1 THEN UPDATE kalmora_fb.STK_SERI SET DURUM = d WHERE ID = s.SERIID; "
    "      ELSE DELETE FROM kalmora_fb.STK_SERI WHERE ID = s.SERIID; END IF; "
    "    END LOOP; "
    "    DELETE FROM kalmora_fb.STK_SERIHAR WHERE FISID = aReceteId AND FISHARID = h.ID; "
    "  END LOOP; "
    "  DELETE FROM kalmora_fb.STOKHAR WHERE ISLEMYERI IN (22, 23) AND ISLEMNO = aReceteId; "
    "  DELETE FROM kalmora_fb.RECKART WHERE ID = aReceteId; "
    "  DELETE FROM kalmora_fb.ISKONTO WHERE ISLEMYERI IN (22, 23) AND ISLEMNO = aReceteId; "
    "END $$",
};

} // namespace

TReceteAktarimi::TReceteAktarimi(TOrtam aOrtam) : F(std::move(aOrtam)) {}

void TReceteAktarimi::FonksiyonlariOlustur()
{
    // Statements that cannot be prepared: sent as they are (no values in them).
    for (const char *sql : kFonksiyonlar) {
        QSqlQuery q(F.Db);
        if (!q.exec(QString::fromUtf8(sql)))
            throw Exception(q.lastError().text());
    }
}

namespace {

// Old id → new id of one kind of card, read once: a look-up by old id per
// prescription and line would scan the tables again and again. The first
// row of an old id wins.
QHash<int, int> harita(QSqlDatabase &aDb, const QString &aSql)
{
    QHash<int, int> h;
    QSqlQuery q = sorgu(aDb, aSql);
    while (q.next())
        if (!h.contains(q.value(0).toInt()))
            h.insert(q.value(0).toInt(), q.value(1).toInt());
    return h;
}

// The serial rows of a set's lines, by line (kind, line id).
QHash<QPair<int, int>, QList<QSqlRecord>> setSerileri(QSqlDatabase &aDb, const QString &aIdDizisi)
{
    QHash<QPair<int, int>, QList<QSqlRecord>> seriler;
    QSqlQuery sr = sorgu(aDb,
                         QStringLiteral("SELECT SH.*, S.BARKOD, S.SERINO, S.PARTINO, S.MIADTARIHI "
                                        "FROM kalmora_fb.STOKHAR L JOIN kalmora_fb.STK_SERIHAR SH ON SH.FISHARID = L.ID "
                                        "AND SH.ISLEMYERI = L.ISLEMYERI "
                                        "LEFT JOIN kalmora_fb.STK_SERI S ON S.ID = SH.SERIID "
                                        "WHERE L.ISLEMYERI IN (22, 23) AND L.ISLEMNO = ANY(?::int[]) AND SH.ISGECICI = 0 "
                                        "ORDER BY SH.ID"),
                         {aIdDizisi});
    while (sr.next())
        seriler[{tam(sr, "ISLEMYERI"), tam(sr, "FISHARID")}] << sr.record();
    return seriler;
}

// A set's lines, by prescription, each prescription's in their order.
QHash<int, QList<QSqlRecord>> setSatirlari(QSqlDatabase &aDb, const QString &aIdDizisi)
{
    QHash<int, QList<QSqlRecord>> satirlar;
    QSqlQuery h = sorgu(aDb,
                        QStringLiteral("SELECT SH.*, S.BARKOD1, R.GROUPNAME AS RAFADI FROM kalmora_fb.STOKHAR SH "
                                       "LEFT JOIN kalmora_fb.STOK S ON S.ID = SH.URUNKARTID "
                                       "LEFT JOIN kalmora_fb.\"group\" R ON R.ID = SH.RAFID_RECDOZID "
                                       "WHERE SH.ISLEMYERI IN (22, 23) AND SH.ISLEMNO = ANY(?::int[]) "
                                       "AND (coalesce(SH.RAFAGIRENCIKAN, 0) + coalesce(SH.DEPOYAGIRENCIKAN, 0)) > 0 "
                                       "ORDER BY SH.ID"),
                        {aIdDizisi});
    while (h.next())
        satirlar[tam(h, "ISLEMNO")] << h.record();
    return satirlar;
}

// The old prescription's own fields (its cards are set already).
void receteAlanlari(TRecete &e, const QSqlRecord &r)
{
    e.SetSgkRecetesi(bir(r, "ISSGK"));
    e.SetIslemNo(metin(r, "SGKISLEMNO"));
    e.SetEReceteNo(metin(r, "ERECETENO"));
    e.SetAlisTarihi(tarih(r, "ISLEMTARIHI"));
    e.SetTarih(tarih(r, "ISLEMTARIHI"));
    e.SetReceteTarihi(tarih(r, "RECTARIHI"));
    e.SetRaporBasTarihi(tarih(r, "RBASHYATTAR"));
    const QDateTime raporBit = tarih(r, "RBITHCIKTAR");
    e.SetRaporBitTarihi(raporBit.isValid() && e.RaporBasTarihi().isValid() && raporBit < e.RaporBasTarihi()
                            ? e.RaporBasTarihi()
                            : raporBit);
    e.SetProtokolNo(metin(r, "RECPROTOKOLNO"));
    e.SetKontrolNo(metin(r, "KONTROLNO"));
    e.SetSeriNo(metin(r, "RECSERINO"));
    e.SetSeriNo2(metin(r, "RECSERINO2"));
    e.SetTevziyeAktarildi(bir(r, "TEVZIAKTARILDI"));
    e.SetTevziTip(tam(r, "RECETETIPID"));
    e.SetReceteTuru(receteTuru(tam(r, "RECETETIPI")));
    e.SetReceteAltTuru(tam(r, "HASTATIPI") == 3 ? raltturYatan : raltturNormal);
    e.SetRecHastaTipi(hastaTipi(tam(r, "HASTATIPI")));
    e.SetHastaTCNo(metin(r, "TCKIMNO"));
    e.SetYurtDisiSigortali(e.HastaTCNo().size() == 10);
    e.SetTesisKodu(metin(r, "TESISKODU"));
    e.SetSiraliDagitim(bir(r, "ISSIRALIDAGITIM"));
    e.SetReceteKapsamTuru(kapsamTuru(tam(r, "KAPSAMTURU")));
    e.SetERecete(bir(r, "ERECETE"));
    e.SetMedulaSonlandirma(bir(r, "ISSGKONAY"));
    e.SetDefterYili(metin(r, "RECDEFTERYILI"));
    e.SetDefterNo(tam(r, "RECDEFTERNO"));
    e.SetHastaTelefon(metin(r, "GSM"));
    e.SetTeslimTCNo(metin(r, "TESLIMTCKIMNO"));
    e.SetTeslimAdiSoyadi(metin(r, "TESLIMADSOYAD"));
    e.SetTeslimYakinlik(e.TeslimTCNo() == e.HastaTCNo() ? yknKendisi : yknYakini);
    e.SetTanilar(metin(r, "TANILAR").toUtf8());
    e.SetHkpHastadan(bir(r, "HKPHASTADAN"));
    e.SetMuayeneKatilimElden(sayi(r, "MKATILIMELDEN"));
    e.SetMuayeneKatilimMaastan(0);
    e.SetRecKatilimElden(sayi(r, "RKATILIMELDEN"));
    e.SetRecKatilimMaastan(0);
    e.SetEczIskontoToplam(sayi(r, "ECZISKTUTARI"));
    e.SetIlacKatPayiToplam(sayi(r, "HKPTUTARI"));
    e.SetOdenecekTutar(sayi(r, "ODENECEKTUTAR"));
    e.SetRecBrutToplam(sayi(r, "TOPLAMTUTAR"));
    e.SetEczOdenecekTutar(sayi(r, "ECZODEMETUTAR"));
    e.SetRecKDV8(sayi(r, "KDV8"));
    e.SetRecKDV18(sayi(r, "KDV18"));
    e.SetIskontoToplam(0);
}

// The sale line of an old prescription line; aYazilan is the product the
// doctor wrote, when the transfer brought it.
TStokHareketiDto satisHareketi(const QSqlRecord &h, const TStok &aStok, const TStok *aYazilan)
{
    TStokHareketiDto d;
    d.FisTipi = sftReceteliSatis;
    d.HareketTipi = shrtCikis;
    d.StokId = aStok.Id();
    d.StokTipi = aStok.StokTipi();
    d.Miktar = tam(h, "RAFAGIRENCIKAN") + tam(h, "DEPOYAGIRENCIKAN");
    d.Fiyat = d.BrutFiyat = sayi(h, "FIYAT");
    d.KurumFiyat = sayi(h, "IRSFIYAT_KRMFIYAT");
    d.KdvOrani = aStok.KdvOrani();
    d.Iskonto1 = sayi(h, "IRSISKONTO3");
    d.IskontoTutar1 = d.BrutFiyat * d.Iskonto1 / 100;
    d.Iskonto2 = sayi(h, "IRSISKONTO4");
    d.IskontoTutar2 = d.BrutFiyat * d.Iskonto2 / 100;
    d.IslemTarihi = tarih(h, "ISLEMTARIHI");
    d.KullanimMiktar = sayi(h, "GNKULSAYISI");
    d.KullanimDozu = sayi(h, "BIRKULALMIKTAR");
    d.PeriyotSayisi = 1;
    d.MajKullanimDozu = metin(h, "MAJKULDOZU");
    d.RecYazilanStokID = aYazilan ? aYazilan->Id() : -1;
    d.RecYazilanMiktar = sayi(h, "IRSECZACIKARI_RYADET");
    d.Aciklama = metin(h, "ACIKLAMA");
    d.FiyatFarki = sayi(h, "HKPFARKI");
    d.RaporKodu = metin(h, "RAPORKODU");
    d.RaporluIlac = !bos(d.RaporKodu);
    if (d.RaporluIlac)
        d.IlacBitimTarihi = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addSecs(qint64(sayi(h, "DOVIZID") * 86400));
    return d;
}

// The incoming correction of a migrated line on the opening-stock document:
// the opening stock counted that sale already.
TStokHareketiDto duzeltmeHareketi(const TStok &aStok, double aMiktar)
{
    TStokHareketiDto k;
    k.FisTipi = sftHizliStokGirisi;
    k.HareketTipi = shrtGiris;
    k.StokId = aStok.Id();
    k.StokTipi = aStok.StokTipi();
    k.Miktar = aMiktar;
    k.KdvOrani = aStok.KdvOrani();
    k.Aciklama = TReceteAktarimi::DuzeltmeAciklamasi;
    return k;
}

// The packs of a sale line, from its old serial rows.
void serileriEkle(TReceteService &s, const TStokHareketiDto &d, const QList<QSqlRecord> &aSeriler)
{
    for (const QSqlRecord &sr : aSeriler) {
        const QString seri = sr.value(QStringLiteral("SERINO")).toString().trimmed();
        const QString parti = sr.value(QStringLiteral("PARTINO")).toString().trimmed();
        // Both or neither: a serial without its batch (or the reverse) is no pack.
        if (seri.isEmpty() != parti.isEmpty())
            continue;
        QDateTime miad;
        if (!sr.value(QStringLiteral("MIADTARIHI")).isNull()) {
            miad = sr.value(QStringLiteral("MIADTARIHI")).toDateTime();
            if (miad.isValid() && miad.date().year() < 1900)
                miad = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        }
        s.AddUpdateSeriMiadHareketi(d.TransientId, QString(), d.HareketTipi, sr.value(QStringLiteral("BARKOD")).toString(),
                                    seri, parti, miad, sr.value(QStringLiteral("ITSBILDIRIM")).toInt() == 1,
                                    sr.value(QStringLiteral("GLNNO")).toString(), -1, 0, false, QString(), false);
    }
}

} // namespace

struct TReceteAktarimi::TCalisma {
    explicit TCalisma(kalmora::orm::Connection &aBaglanti) : Baglanti(aBaglanti) {}

    kalmora::orm::Connection &Baglanti;
    std::shared_ptr<const TEczaneParametreleri> Eczane;
    std::shared_ptr<const TProgramParametreleri> Program;
    // New card ids by old id.
    QHash<int, int> Stoklar, Hastalar, Doktorlar, Kurumlar;
    // The stock corrections of the migrated prescriptions, written after them.
    QList<TStokHareketiDto> Duzeltmeler;
    qint64 N = 0;
    qint64 Toplam = 0;
};

struct TReceteAktarimi::TSet {
    explicit TSet(kalmora::orm::Connection &aBaglanti) : Kartlar(aBaglanti) {}

    // The set's cards, read once into a manager of the set inside the set's
    // transaction; each prescription's own manager takes copies of them
    // without a statement, and its lines take the products as they are
    // (nothing in the step changes a card).
    void KartlariOku(const TCalisma &c, const QList<QSqlRecord> &aReceteler);
    // A card for a prescription's manager: a copy of the set's, or read when
    // the set has none.
    template <class T>
    T *Kart(kalmora::orm::ObjectManager &m, const QHash<int, int> &aHarita, int aEskiId) const;

    QHash<QPair<int, int>, QList<QSqlRecord>> Seriler; // by line (kind, line id)
    QHash<int, QList<QSqlRecord>> Satirlar;            // by old prescription id
    kalmora::orm::ObjectManager Kartlar;
    QList<int> TazeStoklar;
    QHash<int, kalmora::orm::Entity *> Okunan;

private:
    template <class T>
    void Oku(const QSet<int> &aIdler);
};

void TReceteAktarimi::TSet::KartlariOku(const TCalisma &c, const QList<QSqlRecord> &aReceteler)
{
    QSet<int> stokIdleri, hastaIdleri, doktorIdleri, kurumIdleri;
    const auto ekle = [](QSet<int> &aKume, const QHash<int, int> &aHarita, int aEskiId) {
        const int id = aEskiId > 0 ? aHarita.value(aEskiId) : 0;
        if (id > 0)
            aKume.insert(id);
    };
    for (const QSqlRecord &rec : aReceteler) {
        ekle(hastaIdleri, c.Hastalar, tam(rec, "HASTAKARTID"));
        ekle(doktorIdleri, c.Doktorlar, tam(rec, "DOKTORKARTID"));
        ekle(kurumIdleri, c.Kurumlar, tam(rec, "KURUMKARTID"));
        for (const QSqlRecord &satir : Satirlar.value(tam(rec, "ID"))) {
            ekle(stokIdleri, c.Stoklar, tam(satir, "URUNKARTID"));
            ekle(stokIdleri, c.Stoklar, tam(satir, "RYURUNKARTID"));
        }
    }
    Oku<TStok>(stokIdleri);
    TazeStoklar = QList<int>(stokIdleri.cbegin(), stokIdleri.cend());
    Oku<THasta>(hastaIdleri);
    Oku<TDoktor>(doktorIdleri);
    Oku<TKurum>(kurumIdleri);
}

template <class T>
void TReceteAktarimi::TSet::Oku(const QSet<int> &aIdler)
{
    QVariantList idler;
    for (const int id : aIdler)
        idler << id;
    if (idler.isEmpty())
        return;
    for (T *e : Kartlar.Find<T>().Where(kalmora::orm::Prop(QStringLiteral("Id")).In(idler)).List())
        Okunan.insert(e->Id(), e);
}

template <class T>
T *TReceteAktarimi::TSet::Kart(kalmora::orm::ObjectManager &m, const QHash<int, int> &aHarita, int aEskiId) const
{
    // An old id of 0 or -1 is no card: nothing to look for.
    const int id = aEskiId > 0 ? aHarita.value(aEskiId) : 0;
    if (id <= 0)
        return nullptr;
    if (auto *e = dynamic_cast<T *>(Okunan.value(id)))
        return m.AttachCopy(Kartlar, e);
    return m.Find<T>(id);
}

void TReceteAktarimi::ReceteleriAktar()
{
    if (!F.Manager)
        throw Exception(QStringLiteral("Reçete aktarımı için veritabanı bağlantısı yok."));
    FAktarilan.clear();
    FonksiyonlariOlustur();
    const QDate bas(F.Bugun.year(), F.Bugun.month(), 1);
    QSqlQuery rq = sorgu(F.Db,
                        QStringLiteral("SELECT R.* FROM kalmora_fb.RECKART R WHERE R.RECTARIHI >= ? AND R.RECTARIHI <= ? "
                                       "AND R.FATURAID = -1 ORDER BY R.RECTARIHI, R.ID"),
                        {bas, F.Bugun});
    TCalisma c(F.Manager->GetConnection());
    c.Toplam = rq.size() > 0 ? rq.size() : 0;
    {
        kalmora::orm::ObjectManager m(c.Baglanti);
        c.Eczane = TEczaneParametreleriService(m).LoadParametre();
        c.Program = TProgramParametreleriService(m).LoadParametre();
    }
    // As the services' look-ups choose: the product, doctor and institution
    // of the lowest id, the patient of the highest.
    c.Stoklar = harita(F.Db, QStringLiteral("SELECT FB_ID, ID FROM STOK WHERE FB_ID > 0 ORDER BY ID"));
    c.Hastalar = harita(F.Db, QStringLiteral(
        "SELECT b.FB_ID, b.ID FROM CARIBASE b JOIN HASTA x ON x.CARI_ID = b.ID WHERE b.FB_ID > 0 ORDER BY b.ID DESC"));
    c.Doktorlar = harita(F.Db, QStringLiteral(
        "SELECT b.FB_ID, b.ID FROM CARIBASE b JOIN DOKTOR x ON x.CARI_ID = b.ID WHERE b.FB_ID > 0 ORDER BY b.ID"));
    c.Kurumlar = harita(F.Db, QStringLiteral(
        "SELECT b.FB_ID, b.ID FROM CARIBASE b JOIN KURUM x ON x.CARI_ID = b.ID WHERE b.FB_ID > 0 ORDER BY b.ID"));
    if (F.Satir)
        F.Satir(0, c.Toplam);
    QList<QSqlRecord> receteler;
    while (rq.next())
        receteler << rq.record();
    // The prescriptions go in sets: a set's lines, serials and cards are read
    // in a few statements, and its prescriptions are saved in one transaction
    // (a failed run drops its whole database, so no prescription is lost by it).
    constexpr qsizetype kSet = 200;
    for (qsizetype setBasi = 0; setBasi < receteler.size(); setBasi += kSet)
        SetiAktar(c, receteler.mid(setBasi, kSet));
    DuzeltmeleriYaz(c);
}

void TReceteAktarimi::SetiAktar(TCalisma &c, const QList<QSqlRecord> &aReceteler)
{
    QList<int> setIdleri;
    for (const QSqlRecord &r : aReceteler)
        setIdleri << tam(r, "ID");
    const QString idDizisi = StokSorgu::IdDizisi(setIdleri);
    QHash<QPair<int, int>, QList<QSqlRecord>> seriler = setSerileri(F.Db, idDizisi);
    QHash<int, QList<QSqlRecord>> satirlar = setSatirlari(F.Db, idDizisi);
    std::unique_ptr<kalmora::orm::Transaction> setTx = c.Baglanti.BeginTransaction();
    TSet set(c.Baglanti);
    set.Seriler = std::move(seriler);
    set.Satirlar = std::move(satirlar);
    set.KartlariOku(c, aReceteler);
    for (const QSqlRecord &r : aReceteler) {
        ReceteyiAktar(c, set, r);
        if (F.Satir)
            F.Satir(++c.N, c.Toplam);
    }
    setTx->Commit();
}

void TReceteAktarimi::ReceteyiAktar(TCalisma &c, TSet &aSet, const QSqlRecord &r)
{
    const int eskiId = tam(r, "ID");
    if (F.GecerliId)
        F.GecerliId(QString::number(eskiId));
    const QString baslik = QStringLiteral("    ") + r.value(QStringLiteral("RECTARIHI")).toDate().toString(Qt::ISODate)
        + QStringLiteral(" - ") + metin(r, "SGKISLEMNO");
    if (F.Log)
        F.Log(baslik);

    kalmora::orm::ObjectManager m(c.Baglanti);
    TReceteService s(m);
    s.SetEczaneParametreleri(c.Eczane);
    s.SetProgramParametreleri(c.Program);
    s.SetSkipSaveValidate([](const QString &) { return true; });
    // The old program sold expiry-only units without counting them.
    s.SkipMiadStokException = true;
    THasta *hasta = aSet.Kart<THasta>(m, c.Hastalar, tam(r, "HASTAKARTID"));
    TDoktor *doktor = aSet.Kart<TDoktor>(m, c.Doktorlar, tam(r, "DOKTORKARTID"));
    TKurum *kurum = aSet.Kart<TKurum>(m, c.Kurumlar, tam(r, "KURUMKARTID"));
    s.New(sftReceteliSatis, true);
    s.TazeStoklar(aSet.TazeStoklar);
    TRecete *e = s.Entity();
    e->SetHasta(hasta);
    e->SetDoktor(doktor);
    e->SetKurum(kurum);
    if (kurum)
        e->SetFFKurumdanAl(kurum->FFKurumdanAl());
    receteAlanlari(*e, r);

    bool raporlu = false;
    double fiyatFarki = 0;
    QList<TStokHareketiDto> receteDuzeltmeleri;
    for (const QSqlRecord &h : aSet.Satirlar.value(eskiId)) {
        TStok *stok = aSet.Kart<TStok>(m, c.Stoklar, tam(h, "URUNKARTID"));
        if (!stok)
            continue; // a product the transfer did not bring
        TStok *yazilan = aSet.Kart<TStok>(m, c.Stoklar, tam(h, "RYURUNKARTID"));
        TStokHareketiDto d = satisHareketi(h, *stok, yazilan);
        if (hasta)
            receteDuzeltmeleri << duzeltmeHareketi(*stok, d.Miktar);
        s.AddUpdateStokHareketi(d, {}, {}, {}, {}, false, 0, false);
        raporlu = raporlu || d.RaporluIlac;
        fiyatFarki += d.FiyatFarki;
        serileriEkle(s, d, aSet.Seriler.value({tam(h, "ISLEMYERI"), tam(h, "ID")}));
    }
    if (raporlu || e->ReceteAltTuru() == raltturYatan)
        e->SetRecHastaTipi(htipDiger);
    if (raporlu)
        e->SetRecHastaTipi(TReceteService::ReceteHastaTipHKPOran(e->IlacKatPayiToplam(), e->RecBrutToplam(), kurum));
    e->SetRaporlu(raporlu);
    e->SetFiyatFarkiToplam(fiyatFarki);
    s.FisiHesapla(false);
    if (!hasta) {
        if (F.Log)
            F.Log(baslik + QStringLiteral(" Hasta tanımlı olmadığından aktarılamadı. "));
        return;
    }
    s.AddUpdateNakitTahsilat(e->EczOdenecekTutar(), false);
    try {
        s.Save();
    } catch (const Exception &x) {
        // A save that told only the screen: the log must say it too.
        if (!x.Message().trimmed().isEmpty())
            throw;
        throw Exception(QStringLiteral("Reçete kaydedilemedi: %1").arg(baslik.trimmed()));
    }
    FAktarilan << eskiId;
    c.Duzeltmeler << receteDuzeltmeleri;
}

void TReceteAktarimi::DuzeltmeleriYaz(TCalisma &c)
{
    if (c.Duzeltmeler.isEmpty())
        return;
    if (F.HizliStokFisId <= 0)
        throw Exception(QStringLiteral("Reçete düzeltmeleri için devir fişi bulunamadı."));
    // The corrections are written after the prescriptions, in one
    // transaction of their own connection: the sales change the same
    // quantity summaries, which a transaction held open beside them would lock.
    const QString ad = QStringLiteral("kalmora_aktarim_recete_%1").arg(quintptr(this));
    {
        QSqlDatabase ham = QSqlDatabase::cloneDatabase(F.Db, ad);
        if (!ham.open())
            throw Exception(QStringLiteral("Stok düzeltme bağlantısı açılamadı: %1").arg(ham.lastError().text()));
        kalmora::orm::Connection duzeltme(ham);
        TStokFisFastWriter writer(duzeltme);
        std::unique_ptr<kalmora::orm::Transaction> tx = writer.BeginTransaction();
        QSqlQuery saat = duzeltme.Select(QStringLiteral("SELECT LOCALTIMESTAMP"));
        const QDateTime simdi = saat.next() ? saat.value(0).toDateTime() : QDateTime::currentDateTime();
        // All the corrections at once: the writer sends them in sets of lines.
        std::vector<TStokFisFastWriter::TSatir> satirlar;
        satirlar.reserve(size_t(c.Duzeltmeler.size()));
        for (TStokHareketiDto &k : c.Duzeltmeler) {
            k.IslemTarihi = simdi;
            satirlar.push_back({k, {}});
        }
        const QList<int> idler = writer.AddStokHareketleriFast(F.HizliStokFisId, satirlar);
        // The stamp of the run: user 1, the server's time, a final row.
        QStringList metinler;
        for (int id : idler)
            metinler << QString::number(id);
        duzeltme.Execute(QStringLiteral("UPDATE STOK_HAREKET SET CREATOR_USER_ID = 1, LAST_MODIFIER_USER_ID = 1, "
                                        "CREATION_TIME = LOCALTIMESTAMP, LAST_MODIFICATION_TIME = LOCALTIMESTAMP, "
                                        "ILAC_BITIM_TARIHI = LOCALTIMESTAMP, REC_YAZILAN_STOK_ID = NULL, GECICI = 'F' "
                                        "WHERE ID = ANY(string_to_array(?, ',')::integer[])"),
                         {metinler.join(u',')});
        tx->Commit();
        ham.close();
    }
    QSqlDatabase::removeDatabase(ad);
}

void TReceteAktarimi::AktarilanReceteleriSil()
{
    if (!F.Manager)
        throw Exception(QStringLiteral("Reçete silme için veritabanı bağlantısı yok."));
    kalmora::orm::Connection &baglanti = F.Manager->GetConnection();
    const qint64 toplam = FAktarilan.size();
    qint64 n = 0;
    if (F.Satir)
        F.Satir(0, toplam);
    // All or none: an error ends the run, whose new database then goes.
    std::unique_ptr<kalmora::orm::Transaction> tx = baglanti.BeginTransaction();
    for (int id : std::as_const(FAktarilan)) {
        if (F.GecerliId)
            F.GecerliId(QString::number(id));
        if (id > 0)
            baglanti.Execute(QStringLiteral("SELECT kalmora_fb.RECETESIL(?)"), {id});
        if (F.Satir)
            F.Satir(++n, toplam);
    }
    tx->Commit();
}

// --- the run's steps 22 and 23 ------------------------------------------------------------------

namespace {

TReceteAktarimi::TOrtam ortam(QSqlDatabase aDb, kalmora::orm::ObjectManager *aManager, int aFisId,
                              const std::function<void(const QString &)> &aLog,
                              const std::function<void(qint64, qint64)> &aSatir,
                              const std::function<void(const QString &)> &aGecerliId)
{
    TReceteAktarimi::TOrtam o;
    o.Db = aDb;
    o.Manager = aManager;
    o.HizliStokFisId = aFisId;
    o.Log = aLog;
    o.Satir = aSatir;
    o.GecerliId = aGecerliId;
    return o;
}

} // namespace

void TDataAktarim::ReceteleriAktar()
{
    if (FGeriBildirim.AdimBasligi)
        FGeriBildirim.AdimBasligi(QStringLiteral("Reçete Hareketleri"));
    AddLog(QStringLiteral("Reçete Hareketleri"));
    FAktarilanReceteler.clear();
    TReceteAktarimi a(ortam(FDb, FManager, FHizliStokFisId, [this](const QString &aSatir) { AddLog(aSatir); },
                            [this](qint64 aSatir, qint64 aToplam) { SatirIlerle(aSatir, aToplam); },
                            [this](const QString &aId) { FGecerliId = aId; }));
    a.ReceteleriAktar();
    FAktarilanReceteler = a.AktarilanReceteler();
}

void TDataAktarim::AktarilanReceteleriSil()
{
    if (FGeriBildirim.AdimBasligi)
        FGeriBildirim.AdimBasligi(QStringLiteral("Reçete Hareketleri Silme"));
    AddLog(QStringLiteral("Reçete Hareketleri Silme"));
    TReceteAktarimi a(ortam(FDb, FManager, FHizliStokFisId, [this](const QString &aSatir) { AddLog(aSatir); },
                            [this](qint64 aSatir, qint64 aToplam) { SatirIlerle(aSatir, aToplam); },
                            [this](const QString &aId) { FGecerliId = aId; }));
    a.SetAktarilanReceteler(FAktarilanReceteler);
    a.AktarilanReceteleriSil();
}
