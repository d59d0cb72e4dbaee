#include "invoice/EFaturaKullaniciListesi.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "common/ToolsDerinlik.h"
#include "common/ToolsSettings.h"
#include "invoice/CariBaseService.h"
#include "platform/orm/Criteria.h"
#include "platform/orm/Mapping.h"
#include "stock/StokSorgu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <functional>

namespace EFaturaKullaniciListesi {
namespace {

struct TKullanici {
    QString VknTc;
    QString Alias;
    QString RegisterTime;
};

// Calls aKullanici for each "EInvoiceUser" of the file, its children
// trimmed (a missing one is empty, a child's own elements give their text);
// raises when the file does not read or nests deeper than any list.
void Gez(const QString &aDosya, const std::function<void(const TKullanici &)> &aKullanici)
{
    QFile file(aDosya);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1 dosyası okunamadı.").arg(aDosya));
    QXmlStreamReader xml(&file);
    // Elements are counted here, token by token: the reader's own text of
    // nested elements recurses.
    int derinlik = 0;
    const auto ac = [&] {
        if (++derinlik > Tools::EnBuyukDerinlik)
            throw Exception(Tools::DerinlikMesaji(QStringLiteral("e-Fatura kullanıcı listesi (%1)").arg(aDosya)));
    };
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::EndElement)
            --derinlik;
        if (t != QXmlStreamReader::StartElement)
            continue;
        ac();
        // The users may stand at any depth.
        if (xml.name() != u"EInvoiceUser")
            continue;
        TKullanici kullanici;
        QString ad, deger;
        int ic = 0; // depth inside the user
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType u = xml.readNext();
            if (u == QXmlStreamReader::StartElement) {
                ac();
                if (ic++ == 0) {
                    ad = xml.name().toString();
                    deger.clear();
                }
            } else if (u == QXmlStreamReader::Characters && ic > 0) {
                deger += xml.text();
            } else if (u == QXmlStreamReader::EndElement) {
                --derinlik;
                if (ic == 0)
                    break; // the user's own end
                if (--ic == 0) {
                    if (ad == u"vkntckn")
                        kullanici.VknTc = deger.trimmed();
                    else if (ad == u"alias")
                        kullanici.Alias = deger.trimmed();
                    else if (ad == u"registertime")
                        kullanici.RegisterTime = deger.trimmed();
                }
            }
        }
        if (xml.hasError())
            break;
        aKullanici(kullanici);
    }
    if (xml.hasError())
        throw Exception(QStringLiteral("e-Fatura kullanıcı listesi okunamadı (satır %1): %2")
                            .arg(xml.lineNumber())
                            .arg(xml.errorString()));
}

int Sayi(const QString &aText, qsizetype aBas, qsizetype aUzunluk, bool &aOk)
{
    bool ok = false;
    const int sayi = aText.mid(aBas, aUzunluk).toInt(&ok);
    aOk = aOk && ok;
    return sayi;
}

const TIndirici &indirici()
{
    return *EFaturaKullaniciListesi::Indirici;
}

} // namespace

bool IndiriciVar() { return bool(indirici()); }

QString Dosyasi()
{
    return Tools::GetProgramDataPath() + QStringLiteral("temp/Kullanici_DP.xml");
}

void Indir()
{
    if (!indirici())
        throw Exception(QStringLiteral("e-Fatura kullanıcı listesinin alınması bu sürümde yapılamıyor."));
    const QString dosya = Dosyasi();
    // A list left from an earlier run must never be applied again.
    if (QFile::exists(dosya) && !QFile::remove(dosya))
        throw Exception(QStringLiteral("%1 dosyası silinemedi.").arg(QDir::toNativeSeparators(dosya)));
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    indirici()(dosya);
}

QDateTime KayitTarihi(const QString &aText)
{
    bool ok = aText.size() >= 19;
    const QDate tarih(Sayi(aText, 0, 4, ok), Sayi(aText, 5, 2, ok), Sayi(aText, 8, 2, ok));
    const QTime saat(Sayi(aText, 11, 2, ok), Sayi(aText, 14, 2, ok), Sayi(aText, 17, 2, ok));
    if (!ok || !tarih.isValid() || !saat.isValid())
        return Tools::EmptyDateTime();
    return QDateTime(tarih, saat);
}

namespace {

// Tax number → card of the query's rows (number, id, by id): the lowest id
// of each number, as a single look-up by number gives it.
QHash<QString, int> kartlar(kalmora::orm::ObjectManager &aManager, const QString &aSql)
{
    QHash<QString, int> h;
    for (const kalmora::orm::ResultRow &r : StokSorgu::Satirlar(aManager, aSql)) {
        const QString vkn = r.Value(0).toString();
        if (!vkn.isEmpty() && !h.contains(vkn))
            h.insert(vkn, r.Value(1).toInt());
    }
    return h;
}

} // namespace

int Uygula(const QString &aDosya, TCariBaseService &aService)
{
    // The cards' numbers read once: a list of a million users is not a
    // million look-ups. An account card takes a number before an institution.
    const QHash<QString, int> hesaplar = kartlar(
        aService.ObjectManager(),
        QStringLiteral("SELECT VERGI_NOSU, CARI_ID FROM CARI WHERE VERGI_NOSU IS NOT NULL ORDER BY CARI_ID"));
    const QHash<QString, int> kurumlar = kartlar(
        aService.ObjectManager(),
        QStringLiteral("SELECT VERGI_NOSU, CARI_ID FROM KURUM WHERE VERGI_NOSU IS NOT NULL ORDER BY CARI_ID"));
    int adet = 0;
    Gez(aDosya, [&adet](const TKullanici &) { ++adet; });

    // The cards the list names are found first, and every element that
    // reaches a card is checked then: a list that cannot be applied whole
    // changes no card. The cards are then written in one transaction.
    struct TGuncelleme {
        int Id;
        QString Alias;
        QDateTime Tarih;
    };
    QList<TGuncelleme> guncellemeler;
    const int aliasUzunlugu =
        kalmora::orm::Model::Class<TCariBase>()->GetMember(QStringLiteral("FEFaturaAlias")).Length;
    {
        auto ilerleme = Tools::Interaction().BeginProgress(QStringLiteral("Cari Kart Listesi"),
                                                           QStringLiteral("Cari Kartlar Güncelleniyor..."), adet, false);
        int sira = 0;
        Gez(aDosya, [&](const TKullanici &aKullanici) {
            ilerleme->Update(++sira, aKullanici.VknTc);
            // Without a tax number the look-up would find the first card that has none.
            if (aKullanici.VknTc.isEmpty())
                return;
            int id = hesaplar.value(aKullanici.VknTc);
            if (id == 0)
                id = kurumlar.value(aKullanici.VknTc);
            if (id == 0)
                return;
            if (aKullanici.Alias.size() > aliasUzunlugu)
                throw Exception(QStringLiteral("e-Fatura kullanıcı listesi uygulanamadı: %1 vergi numaralı kullanıcının "
                                               "etiketi %2 karakter, en çok %3 karakter olabilir. Hiçbir kart "
                                               "değiştirilmedi.")
                                    .arg(aKullanici.VknTc)
                                    .arg(aKullanici.Alias.size())
                                    .arg(aliasUzunlugu));
            guncellemeler.append({id, aKullanici.Alias, KayitTarihi(aKullanici.RegisterTime)});
        });
    }
    const bool acti = !aService.InTransaction();
    aService.StartTransaction();
    try {
        for (const TGuncelleme &g : std::as_const(guncellemeler))
            aService.UpdateEBelgeInfosById(g.Id, g.Alias, g.Tarih, true);
        if (acti)
            aService.Commit();
    } catch (...) {
        if (acti)
            aService.Rollback();
        throw;
    }
    return int(guncellemeler.size());
}

} // namespace EFaturaKullaniciListesi
