#pragma once

#include "data/RepositoryBase.h"
#include "data/UserLog.h"

class IUserLogRepository {
public:
    virtual ~IUserLogRepository() = default;
    virtual TUserLog *FindByLogByEntityName(const QString &aEntityName) = 0;
};

class TUserLogRepository : public TRepositoryBase<TUserLog>, public IUserLogRepository {
public:
    using TRepositoryBase<TUserLog>::TRepositoryBase;

    // The one row of that entity name, nullptr for none; several rows raise the ORM's
    // not-unique error (there is deliberately no "take 1").
    TUserLog *FindByLogByEntityName(const QString &aEntityName) override;
};

// The generic part, compiled once in data/UserLogService.cpp.
extern template class IRepositoryBase<TUserLog>;
extern template class TRepositoryBase<TUserLog>;
