#pragma once

#include "common/ApplicationConsts.h"
#include "ui/SearchButtonEditProvider.h"

#include <memory>

class TCariBaseService;
class TCariService;
class TDoktorService;
class THastaService;
class TKullaniciService;
class TKurumService;
class TStokService;

namespace kalmora::orm {
class ObjectManager;
}

// The common shape of the providers over one service: the search lists names
// and ids; the card and the selection list open by class name; a record
// coming back from a card is read again from the database, since the card
// saved it through a service of its own.
class TSearchButtonProviderBase : public ISearchButtonEditProviderInterface {
public:
    TSearchButtonEditItems SearchEntity(const QString &aSearchText) override;
    std::optional<TSearchButtonEditItem> ExecuteEditForm(const QString &aInitialValue, int aId) override;
    std::optional<TSearchButtonEditItem> ExecuteBrowseForm() override;
    kalmora::orm::Entity *ItemObject(const TSearchButtonEditItem &aItem) override;
    std::optional<TSearchButtonEditItem> ItemById(int aId) override;

    // "Aynı ada sahip birden fazla kayıt bulundu! Doğru olanı seçiniz!"
    static QString SameNameMessage();

protected:
    virtual TSearchButtonEditItems Search(const QString &aSearchText) = 0;
    // Ids of the records that carry the typed name, in the service's order.
    virtual QList<int> SameName(const QString &aText) = 0;
    virtual kalmora::orm::Entity *Load(int aId, bool aRefreshed) = 0;
    virtual QString ItemText(kalmora::orm::Entity *aEntity) const = 0;
    virtual QString CardClass() const = 0;
    // aNameTaken: a record with the typed name exists.
    virtual TFormParameters CardParameters(const QString &aInitialValue, bool aNameTaken) const;
    virtual QString SelectorClass() const = 0;
    virtual TFormParameters SelectorParameters() const { return {}; }
    virtual bool RefreshAfterBrowse() const { return true; }
    // The record the selection list chose, as an item.
    virtual std::optional<TSearchButtonEditItem> BrowsedItem(int aId);
    std::optional<TSearchButtonEditItem> MakeItem(kalmora::orm::Entity *aEntity);
};

class TKurumSearchButtonProvider : public TSearchButtonProviderBase {
public:
    explicit TKurumSearchButtonProvider(TKurumService &aService) : FService(aService) {}

protected:
    TSearchButtonEditItems Search(const QString &aSearchText) override;
    QList<int> SameName(const QString &aText) override;
    kalmora::orm::Entity *Load(int aId, bool aRefreshed) override;
    QString ItemText(kalmora::orm::Entity *aEntity) const override;
    QString CardClass() const override { return QStringLiteral("TFKurum"); }
    QString SelectorClass() const override { return QStringLiteral("TFKurumSec"); }

private:
    TKurumService &FService;
};

class TDoktorSearchButtonProvider : public TSearchButtonProviderBase {
public:
    explicit TDoktorSearchButtonProvider(TDoktorService &aService) : FService(aService) {}

protected:
    TSearchButtonEditItems Search(const QString &aSearchText) override;
    QList<int> SameName(const QString &aText) override;
    kalmora::orm::Entity *Load(int aId, bool aRefreshed) override;
    QString ItemText(kalmora::orm::Entity *aEntity) const override;
    QString CardClass() const override { return QStringLiteral("TFDoktor"); }
    QString SelectorClass() const override { return QStringLiteral("TFDoktorSec"); }

private:
    TDoktorService &FService;
};

class TCariSearchButtonProvider : public TSearchButtonProviderBase {
public:
    TCariSearchButtonProvider(TCariService &aService, TCariHesapTipi aInitialCariHesapTipi)
        : FService(aService), FInitialCariHesapTipi(aInitialCariHesapTipi)
    {
    }
    // On an account service of its own over aManager, for the windows that
    // hold none (those below the invoice windows).
    static std::shared_ptr<TCariSearchButtonProvider> KendiServisiyle(kalmora::orm::ObjectManager &aManager,
                                                                      TCariHesapTipi aInitialCariHesapTipi);

protected:
    TSearchButtonEditItems Search(const QString &aSearchText) override;
    QList<int> SameName(const QString &aText) override;
    kalmora::orm::Entity *Load(int aId, bool aRefreshed) override;
    QString ItemText(kalmora::orm::Entity *aEntity) const override;
    QString CardClass() const override { return QStringLiteral("TFCari"); }
    // A new account takes the provider's own account type.
    TFormParameters CardParameters(const QString &aInitialValue, bool aNameTaken) const override;
    QString SelectorClass() const override { return QStringLiteral("TFCariSec"); }
    TFormParameters SelectorParameters() const override;

private:
    TCariService &FService;
    TCariHesapTipi FInitialCariHesapTipi;
};

class TStokSearchButtonProvider : public TSearchButtonProviderBase {
public:
    explicit TStokSearchButtonProvider(TStokService &aService) : FService(aService) {}

    // In name order, read through the index on name and id (a search that
    // matches many products stops after the first page).
    TSearchButtonEditPage SearchEntityPage(const QString &aSearchText, const TSearchButtonEditItem *aAfter,
                                           int aLimit) override;
    bool SearchFinds(const QString &aSearchText, const QString &aItemText) override;

protected:
    TSearchButtonEditItems Search(const QString &aSearchText) override;
    QList<int> SameName(const QString &aText) override;
    kalmora::orm::Entity *Load(int aId, bool aRefreshed) override;
    QString ItemText(kalmora::orm::Entity *aEntity) const override;
    QString CardClass() const override { return QStringLiteral("TFStok"); }
    QString SelectorClass() const override { return QStringLiteral("TFStokSec"); }
    bool RefreshAfterBrowse() const override { return false; }

private:
    TStokService &FService;
};

class TKullaniciSearchButtonProvider : public TSearchButtonProviderBase {
public:
    explicit TKullaniciSearchButtonProvider(TKullaniciService &aService) : FService(aService) {}

protected:
    TSearchButtonEditItems Search(const QString &aSearchText) override;
    QList<int> SameName(const QString &aText) override;
    kalmora::orm::Entity *Load(int aId, bool aRefreshed) override;
    QString ItemText(kalmora::orm::Entity *aEntity) const override;
    QString CardClass() const override { return QStringLiteral("TFKullanici"); }
    QString SelectorClass() const override { return QStringLiteral("TFKullaniciSec"); }
    bool RefreshAfterBrowse() const override { return false; }

private:
    TKullaniciService &FService;
};

class THastaSearchButtonProvider : public TSearchButtonProviderBase {
public:
    explicit THastaSearchButtonProvider(THastaService &aService) : FService(&aService) {}

    // Patients whose "Adi Soyadi" contains the text; all of them or the
    // active ones only.
    static TSearchButtonEditItems SearchPatients(THastaService &aService, const QString &aSearchText,
                                                 bool aActiveOnly, const QString &aSuffix, bool aWithTcKimlikNo);

protected:
    TSearchButtonEditItems Search(const QString &aSearchText) override;
    QList<int> SameName(const QString &aText) override;
    kalmora::orm::Entity *Load(int aId, bool aRefreshed) override;
    QString ItemText(kalmora::orm::Entity *aEntity) const override;
    QString CardClass() const override { return QStringLiteral("TFHasta"); }
    // The typed full name split into first names and last name.
    TFormParameters CardParameters(const QString &aInitialValue, bool aNameTaken) const override;
    QString SelectorClass() const override { return QStringLiteral("TFHastaSec"); }

    // The combined provider may have no patient service: then it finds no
    // patient and a card saved from it is not shown.
    explicit THastaSearchButtonProvider(THastaService *aService) : FService(aService) {}
    THastaService *FService;
};

// Patients, accounts, doctors and institutions in one search (each only when
// its service is given); new records are patients.
class THastaCariDoktorKurumSearchButtonProvider : public THastaSearchButtonProvider {
public:
    enum TKind { kHasta = 1, kCari, kDoktor, kKurum };

    THastaCariDoktorKurumSearchButtonProvider(TCariSecimGrubu aInitialCariSecimGrubu,
                                              TCariBaseService &aCariBaseService, THastaService *aHastaService,
                                              TCariService *aCariService, TDoktorService *aDoktorService,
                                              TKurumService *aKurumService);
    // Every card kind, on a party service of its own over aManager, for the
    // windows that hold none (those below the invoice windows).
    static std::shared_ptr<THastaCariDoktorKurumSearchButtonProvider>
    KendiServisiyle(kalmora::orm::ObjectManager &aManager, TCariSecimGrubu aInitialCariSecimGrubu);

    kalmora::orm::Entity *ItemObject(const TSearchButtonEditItem &aItem) override;

protected:
    TSearchButtonEditItems Search(const QString &aSearchText) override;
    QString SelectorClass() const override { return QStringLiteral("TFCariBaseSec"); }
    TFormParameters SelectorParameters() const override;
    std::optional<TSearchButtonEditItem> BrowsedItem(int aId) override;

private:
    TCariSecimGrubu FInitialCariSecimGrubu;
    TCariBaseService &FCariBaseService;
    THastaService *FHastaService;
    TCariService *FCariService;
    TDoktorService *FDoktorService;
    TKurumService *FKurumService;
};
