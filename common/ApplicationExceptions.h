#pragma once

#include "common/ApplicationConsts.h"

#include <QString>
#include <exception>

// Base of every exception the program raises: it carries the Turkish message
// that the window which started the action shows.
class Exception : public std::exception {
public:
    explicit Exception(const QString &message = {}) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &Message() const { return m_message; }
    void SetMessage(const QString &message) { m_message = message; m_utf8 = message.toUtf8(); }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Silent abort: ends an action without any message; every handler passes it over.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

#define KALMORA_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base {                \
    public:                                   \
        using Base::Base;                     \
    };

KALMORA_DECLARE_EXCEPTION(EEntityInUse, Exception)
KALMORA_DECLARE_EXCEPTION(EEntityChangedByOthers, Exception)
KALMORA_DECLARE_EXCEPTION(EStokHareketStokCannotBeEmpty, EAbort)
KALMORA_DECLARE_EXCEPTION(ESeriAlreadyInEntity, Exception)
KALMORA_DECLARE_EXCEPTION(ESeriAlreadyInStock, Exception)

// The five missing-right exceptions share a base so a form can react to any of them.
KALMORA_DECLARE_EXCEPTION(EYetkiYok, Exception)
KALMORA_DECLARE_EXCEPTION(EYeniYetkisiYok, EYetkiYok)
KALMORA_DECLARE_EXCEPTION(EDuzeltYetkisiYok, EYetkiYok)
KALMORA_DECLARE_EXCEPTION(ESilYetkisiYok, EYetkiYok)
KALMORA_DECLARE_EXCEPTION(EYazdirYetkisiYok, EYetkiYok)
KALMORA_DECLARE_EXCEPTION(EGoruntuleYetkisiYok, EYetkiYok)

// A text that does not read as the number or date asked for.
KALMORA_DECLARE_EXCEPTION(EConvertError, Exception)
// An index outside a list.
KALMORA_DECLARE_EXCEPTION(EListError, Exception)

#undef KALMORA_DECLARE_EXCEPTION

// The serial number already went out or has a later movement; the fields
// locate that later movement so the window can open its document.
class ESeriAlreadyOutOfStock : public Exception {
public:
    using Exception::Exception;
    TStokFisTipi FisTipi = sftHepsi;
    int StokFisId = 0;
    int StokHareketId = 0;
    int SeriMiadId = 0;
    int SeriMiadHareketId = 0;
    TTakasTipi TakasTipi = ttHepsi;
};

// A value that must be unique exists in another row; PropertyName lets the
// form focus the control bound to it.
class EEntityAlreadyExist : public Exception {
public:
    EEntityAlreadyExist(const QString &message, const QString &propertyName)
        : Exception(message), PropertyName(propertyName) {}
    QString PropertyName;
};

class EEntityFieldCannotBeEmpty : public Exception {
public:
    EEntityFieldCannotBeEmpty(const QString &message, const QString &propertyName)
        : Exception(message), PropertyName(propertyName) {}
    QString PropertyName;
};

// Fixed messages of the raisers.
namespace ExceptionMessages {
inline const QString EntityInUse = QStringLiteral("Bu Karta Girilmiş Hareketler Var! Kartı Silemezsiniz!");
inline const QString ChangedByOthersRepository = QStringLiteral("Kayıt başkası tarafından değiştirilmiş!");
inline const QString ChangedByOthersDelete = QStringLiteral("Kayıt başkası tarafından değiştirilmiş!!");
inline const QString ChangedByOthersSave = QStringLiteral(
    "Belge Sizden Önce Başkası Tarafından Değiştirilmiş!\r\nBelgeyi Yeniden Yükleyip Tekrar Deneyiniz!");
inline const QString YeniYetkisiYok = QStringLiteral("Kullanıcının Kayıt Ekleme Yetkisi Yok!");
inline const QString DuzeltYetkisiYok = QStringLiteral("Kullanıcının Kayıt Düzeltme Yetkisi Yok!");
inline const QString SilYetkisiYok = QStringLiteral("Kullanıcının Kayıt Silme Yetkisi Yok!");
inline const QString YazdirYetkisiYok = QStringLiteral("Kullanıcının Yazdırma Yetkisi Yok!");
inline const QString GoruntuleYetkisiYok = QStringLiteral("Kullanıcının Görüntüleme Yetkisi Yok!");
} // namespace ExceptionMessages
