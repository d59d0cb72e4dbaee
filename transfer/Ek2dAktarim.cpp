/*
 * Applies a fixed-width product list to the stock cards. DosyaSatirlari reads and decodes the file
 * into lines, SatirCoz cuts a line into its fields, and Aktar and KartAc both work from those.
 * Aktar returns the lines it could not match as whole lines, so that UrunYokYaz can store them and
 * KartAc can later make cards from them. Aktar and KartAc each open a transaction of their own on
 * the shared connection and commit it as their last step. Progress goes out through the two
 * callbacks of TIlerleme, either of which may be empty.
 */
#include "transfer/Ek2dAktarim.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/TextCodec.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokUrunGrubu.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/ReceteService.h"
#include "stock/StokService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>

#include <memory>

const QString TEk2dAktarim::UrunGrubuYokMesaji =
    QStringLiteral("Ürün tanımlamak için Eczane Tanımlarından, Aktarılacak Ürün Grubunu seçmelisiniz!");

namespace {

// Characters aBas..aBas+aUzunluk-1 (1-based) of the line, or what of them the line has.
QString alan(const QString &aSatir, int aBas, int aUzunluk)
{
    return aSatir.mid(aBas - 1, aUzunluk);
}

void metin(const TEk2dAktarim::TIlerleme &aIlerleme, const QString &aMetin)
{
    if (aIlerleme.Metin)
        aIlerleme.Metin(aMetin);
}

void gosterge(const TEk2dAktarim::TIlerleme &aIlerleme, int aDeger, int aEnBuyuk)
{
    if (aIlerleme.Gosterge)
        aIlerleme.Gosterge(aDeger, aEnBuyuk);
}

// Label text for the 0-based index i: i = 0 of n = 250 reads "1 --> 250".
QString sira(int i, int n)
{
    return QString::number(i + 1) + QStringLiteral(" --> ") + QString::number(n);
}

} // namespace

// Cuts by position alone and never fails, so a header line also yields fields; callers decide
// whether they mean anything. The group code is the one text field not trimmed, because Aktar
// compares it blanks and all, and tests a trimmed copy just to see whether it is empty.
TEk2dAktarim::TSatir TEk2dAktarim::SatirCoz(const QString &aSatir)
{
    TSatir s;
    s.Barkod1 = alan(aSatir, 9, 13).trimmed();
    s.UrunAdi = alan(aSatir, 27, 35).trimmed();
    s.Barkod2 = alan(aSatir, 98, 13).trimmed();
    s.Barkod3 = alan(aSatir, 113, 13).trimmed();
    s.MuadilKodu = alan(aSatir, 128, 5);
    s.KamuIndirimi = OranOku(alan(aSatir, 194, 5));
    return s;
}

double TEk2dAktarim::OranOku(const QString &aMetin)
{
    QString t = aMetin.trimmed();
    const qsizetype yuzde = t.indexOf(u'%');
    if (yuzde >= 0)
        t.remove(yuzde, 1);
    t = t.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && d > 0 ? d : 0;
}

// The first twelve digits are weighted 1, 3, 1, 3 and so on, and the last digit must bring the sum
// up to a multiple of ten. For 1234567890128 the sum is 92, so the check digit is 10 - 2 = 8. The
// outer % 10 turns 10 into 0 when the sum already ends in 0.
bool TEk2dAktarim::GecerliBarkod(const QString &aBarkod)
{
    if (aBarkod.size() != 13)
        return false;
    int toplam = 0;
    for (int i = 0; i < 13; ++i) {
        const QChar c = aBarkod.at(i);
        // Compared with the ASCII digits, since QChar's own digit test would also accept digits of
        // other scripts, which the subtraction below cannot turn into 0 to 9.
        if (c < u'0' || c > u'9')
            return false;
        if (i < 12)
            toplam += (c.unicode() - u'0') * (i % 2 ? 3 : 1);
    }
    return (10 - toplam % 10) % 10 == aBarkod.at(12).unicode() - u'0';
}

QStringList TEk2dAktarim::Satirlar(const QByteArray &aIcerik)
{
    static const QByteArray imza("\xEF\xBB\xBF");
    const QString metin = aIcerik.startsWith(imza) ? QString::fromUtf8(aIcerik.mid(imza.size()))
                                                  : TextCodec::fromWindows1254(aIcerik);
    QStringList r;
    for (QString s : metin.split(u'\n')) {
        if (s.endsWith(u'\r'))
            s.chop(1);
        // Trimmed for the test alone: the line is kept with its leading blanks, as SatirCoz counts
        // positions from its first character.
        if (!s.trimmed().isEmpty())
            r << s;
    }
    return r;
}

QString TEk2dAktarim::BulunamadiMesaji(const QString &aDosya)
{
    return aDosya + QStringLiteral(" dosyası bulunamadı!") + u'\n' + QStringLiteral("Lütfen kontrol ediniz!");
}

QStringList TEk2dAktarim::DosyaSatirlari(const QString &aDosya)
{
    QFile f(aDosya);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(BulunamadiMesaji(aDosya));
    const QStringList r = Satirlar(f.readAll());
    if (r.isEmpty())
        throw Exception(BulunamadiMesaji(aDosya));
    return r;
}

QString TEk2dAktarim::UrunYokDosyasi(const QString &aVeriKlasoru)
{
    return QDir(QDir(aVeriKlasoru).filePath(QStringLiteral("GelFiyat"))).filePath(QStringLiteral("UrunYok.Txt"));
}

// Both encodings chosen here are ones Satirlar recognises, so the list can be read back with
// nothing lost. An empty list still writes one line end, which Satirlar reads as no lines.
void TEk2dAktarim::UrunYokYaz(const QString &aDosya, const QStringList &aSatirlar)
{
    const QString metin = aSatirlar.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QByteArray icerik = TextCodec::unencodableCharacters(metin).isEmpty()
        ? TextCodec::toWindows1254(metin)
        : QByteArray("\xEF\xBB\xBF") + metin.toUtf8();
    QDir().mkpath(QFileInfo(aDosya).absolutePath());
    // QSaveFile writes beside the target and replaces it at commit, so a failed write leaves an
    // earlier list as it was. A folder that could not be made shows up as a failed open.
    QSaveFile f(aDosya);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size() || !f.commit())
        throw Exception(QStringLiteral("%1 dosyası yazılamadı: %2").arg(QDir::toNativeSeparators(aDosya), f.errorString()));
}

TEk2dAktarim::TEk2dAktarim(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}

// Works in steps over lists that share the line's index i: aSatirlar, satirlar, idler and urunler.
// It finds each line's product id, loads the cards, settles one group number per code, and only
// then changes cards, because a code's number may come from a product further down the list.
QStringList TEk2dAktarim::Aktar(const QStringList &aSatirlar, bool aReceteleriHesapla, const TIlerleme &aIlerleme)
{
    FGuncellenen = 0;
    FHesaplanan = 0;
    const int n = int(aSatirlar.size());
    std::unique_ptr<kalmora::orm::Transaction> t = FConnection.BeginTransaction();
    kalmora::orm::ObjectManager manager(FConnection);
    // Loaded once and shared: the stock service here and the service made for each prescription
    // below all use these same settings.
    std::shared_ptr<const TEczaneParametreleri> eczane = TEczaneParametreleriService(manager).LoadParametre();
    std::shared_ptr<const TProgramParametreleri> program = TProgramParametreleriService(manager).LoadParametre();
    TStokService stoklar(manager);
    stoklar.SetEczaneParametreleri(eczane);
    stoklar.SetProgramParametreleri(program);
    // Only the rate and the group change: a card's other gaps (a product
    // without stock type) do not stop the list.
    stoklar.SetSkipSaveValidate([](const QString &aAd) { return aAd == QLatin1String("SaveValidate"); });

    // Every barcode slot of every product read once: the first product (by
    // id) that carries a code in any slot, as a barcode look-up finds it.
    QHash<QString, int> barkodlar;
    {
        QStringList alanlar;
        // The select puts ID at column 0 and BARKOD_1 to BARKOD_10 at columns 1 to 10, so the same
        // i serves for the name and the value.
        for (int i = 1; i <= 10; ++i)
            alanlar << QStringLiteral("BARKOD_%1").arg(i);
        QSqlQuery q = FConnection.Select(QStringLiteral("SELECT ID, %1 FROM STOK ORDER BY ID").arg(alanlar.join(u',')));
        while (q.next())
            for (int i = 1; i <= 10; ++i) {
                const QString b = q.value(i).toString();
                // Rows come in ID order and insert would replace an earlier entry; the contains
                // test is what keeps the lowest id for a code found on two products.
                if (!b.isEmpty() && !barkodlar.contains(b))
                    barkodlar.insert(b, q.value(0).toInt());
            }
    }
    // Gives 0 for an empty or unknown barcode, and the pass below reads 0 as "try the next key".
    const auto barkodlu = [&barkodlar](const QString &aBarkod) {
        const QString b = TStokService::BarkodOku(aBarkod);
        return b.isEmpty() ? 0 : barkodlar.value(b);
    };

    // First pass: each line's product, and one group number per code (the
    // first number one of its products has already).
    metin(aIlerleme, QStringLiteral("Stok kartları güncelleniyor..."));
    QList<int> idler(n, 0);
    QList<TSatir> satirlar;
    satirlar.reserve(n);
    QStringList bulunamayan;
    for (int i = 0; i < n; ++i) {
        gosterge(aIlerleme, i, n - 1);
        const TSatir s = SatirCoz(aSatirlar.at(i));
        satirlar << s;
        int id = barkodlu(s.Barkod1);
        // Each other key in turn until one finds the product.
        if (!id && !s.Barkod2.isEmpty())
            id = barkodlu(s.Barkod2);
        if (!id && !s.Barkod3.isEmpty())
            id = barkodlu(s.Barkod3);
        if (!id && !s.UrunAdi.isEmpty())
            if (TStok *stok = stoklar.SearchByUrunAdi(s.UrunAdi, estEquals))
                id = stok->Id();
        if (!id)
            bulunamayan << aSatirlar.at(i);
        idler[i] = id;
    }
    // The cards found, loaded in batches.
    QHash<int, TStok *> kartlar;
    {
        QList<int> istenen;
        for (int id : std::as_const(idler))
            if (id && !istenen.contains(id))
                istenen << id;
        // Batches bound the length of the IN list: 2500 ids make three queries, of 1000, 1000 and
        // 500.
        for (qsizetype bas = 0; bas < istenen.size(); bas += 1000) {
            QVariantList parti;
            for (qsizetype j = bas; j < std::min(istenen.size(), bas + 1000); ++j)
                parti << istenen.at(j);
            for (TStok *stok : stoklar.GetAll().Where(kalmora::orm::Prop(QStringLiteral("Id")).In(parti)).List())
                kartlar.insert(stok->Id(), stok);
        }
    }
    QList<TStok *> urunler(n, nullptr);
    QHash<QString, int> gruplar;
    for (int i = 0; i < n; ++i) {
        // A line without a product looks up id 0 here and gets null; it is already in bulunamayan,
        // so the test below adds just the lines that had an id.
        TStok *stok = kartlar.value(idler.at(i));
        if (idler.at(i) && !stok)
            bulunamayan << aSatirlar.at(i); // gone since it was looked up
        urunler[i] = stok;
        const QString &kod = satirlar.at(i).MuadilKodu;
        // A number below 1 counts as no group. If three lines share a code and their cards hold 0,
        // 7 and 9, the code gets 7, and the second pass puts all three cards into group 7.
        if (stok && !kod.trimmed().isEmpty() && stok->MuadilGrupNo() >= 1 && !gruplar.contains(kod))
            gruplar.insert(kod, stok->MuadilGrupNo());
    }
    int yeniNo = 0;
    for (int i = 0; i < n; ++i) {
        const QString &kod = satirlar.at(i).MuadilKodu;
        if (!urunler.at(i) || kod.trimmed().isEmpty() || gruplar.contains(kod))
            continue;
        // Asked for once, at the first code that needs a number, then counted up: 41, 42, 43. The
        // numbers given out here are on no card until the second pass, so the count has to be kept
        // in yeniNo.
        if (!yeniNo)
            yeniNo = stoklar.GetNewMuadilGrupNo();
        gruplar.insert(kod, yeniNo++);
    }

    // Second pass: the rate and the group on each card found.
    for (int i = 0; i < n; ++i) {
        metin(aIlerleme, sira(i, n));
        gosterge(aIlerleme, i, n - 1);
        TStok *stok = urunler.at(i);
        if (!stok)
            continue;
        const TSatir &s = satirlar.at(i);
        // When two lines lead to the same card, the later line's rate and code stand. FGuncellenen
        // goes up for both, so it counts matched lines.
        stok->SetKamuIndirimi(s.KamuIndirimi);
        // A line without a code leaves the card's present group and code alone.
        if (!s.MuadilKodu.trimmed().isEmpty()) {
            stok->SetMuadilGrupNo(gruplar.value(s.MuadilKodu));
            stok->SetMuadilKodu(s.MuadilKodu);
        }
        ++FGuncellenen;
        // Written in batches: a flush looks over every card the run holds.
        if (FGuncellenen % 1000 == 0)
            stoklar.Flush();
    }
    // Writes the last, partial batch. It must come before the recomputation, whose own managers
    // read from the database and would not see changes still held by this one.
    stoklar.Flush();

    if (aReceteleriHesapla) {
        // Just the ids outlive this block; the prescriptions loaded for the list go with their
        // manager before the recomputation starts.
        QList<int> receteler;
        {
            kalmora::orm::ObjectManager m(FConnection);
            TReceteService servis(m);
            for (TRecete *r : servis.GetReceteByFaturasiz())
                receteler << r->Id();
        }
        if (!receteler.isEmpty()) {
            metin(aIlerleme, QStringLiteral("Faturasız kurum reçeteleri güncelleniyor..."));
            for (int i = 0; i < receteler.size(); ++i) {
                // A fresh manager for each prescription, so that loaded objects do not pile up
                // over a long list.
                kalmora::orm::ObjectManager m(FConnection);
                TReceteService servis(m);
                servis.SetEczaneParametreleri(eczane);
                servis.SetProgramParametreleri(program);
                servis.Load(receteler.at(i));
                servis.ReceteleriTekrarHesapla(servis.Entity(), true);
                ++FHesaplanan;
                gosterge(aIlerleme, i + 1, int(receteler.size()));
            }
        }
    }
    // One commit covers cards and prescriptions: an error while recomputing a prescription also
    // keeps the card changes from being committed.
    t->Commit();
    return bulunamayan;
}

// Meant for lines that Aktar returned: it makes no look-up of its own for a card that already has
// the barcode. The equivalent group is not set here; Aktar run again over the same lines can find
// the new cards and set it.
int TEk2dAktarim::KartAc(const QStringList &aSatirlar, const TIlerleme &aIlerleme)
{
    const int n = int(aSatirlar.size());
    // Before the group check, so an empty list gives 0 even when no group is chosen.
    if (!n)
        return 0;
    std::unique_ptr<kalmora::orm::Transaction> t = FConnection.BeginTransaction();
    kalmora::orm::ObjectManager manager(FConnection);
    const std::unique_ptr<TEczaneParametreleri> eczane = TEczaneParametreleriService(manager).LoadParametre();
    TStokService stoklar(manager);
    TStokUrunGrubu *grup = eczane->AktarUrunGrubuID > 0 ? stoklar.GetUrunGrubuById(eczane->AktarUrunGrubuID) : nullptr;
    if (!grup)
        throw Exception(UrunGrubuYokMesaji);
    int acilan = 0;
    for (int i = 0; i < n; ++i) {
        metin(aIlerleme, sira(i, n));
        gosterge(aIlerleme, i, n - 1);
        const TSatir s = SatirCoz(aSatirlar.at(i));
        // A header line or any other text is no product.
        if (!GecerliBarkod(s.Barkod1) || s.UrunAdi.isEmpty())
            continue;
        stoklar.New();
        TStok *stok = stoklar.Entity();
        stok->SetBarkod1(s.Barkod1);
        stok->SetUrunAdi(s.UrunAdi);
        stok->SetUrunGrubu(grup);
        // VAT rate, margin and stock type are taken from the group as it stands now; from the line
        // come just the barcode, the name and the discount rate.
        stok->SetKdvOrani(grup->KdvOrani());
        stok->SetKarOrani(grup->KarOrani());
        stok->SetStokTipi(grup->StokTipi());
        stok->SetReceteHesapTipi(rhtIlac);
        stok->SetReceteTipi(rtSatisiSerbest);
        stok->SetKamuIndirimi(s.KamuIndirimi);
        // Unlike Aktar, this service has no save check switched off. A card that is refused
        // raises, and the commit below is not reached for the cards before it either.
        stoklar.Save();
        ++acilan;
    }
    t->Commit();
    return acilan;
}
