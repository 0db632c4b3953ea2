#pragma once
// A store opened on a fresh temporary data folder, and accounts made without
// the cost of real password hashes.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "service/store/store.h"

namespace kf {

// The store checks only that a hash is an Argon2id string; these tests do
// not log in.
inline const QByteArray kSomeHash =
    "$argon2id$v=19$m=8,t=1,p=1$c29tZXNhbHRzb21lc2FsdA$0123456789abcdef0123456789abcdef0123456789a";

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(store.open(dir.path())) << store.lastError().toStdString();
    }

    std::int32_t makeAccount(const QString& name, int nation = kNoNation) {
        const TStoreResult<std::int32_t> r =
            store.createAccount(name, name.simplified().remove(' ') + "@example.com", kSomeHash, nation);
        EXPECT_TRUE(r.ok()) << name.toStdString() << ": " << statusText(r.status).toStdString();
        return r.value;
    }

    std::int32_t makeTeam(const QString& name, std::int32_t founder = 0) {
        const TStoreResult<std::int32_t> r = store.createTeam(name, true, founder);
        EXPECT_TRUE(r.ok()) << name.toStdString() << ": " << statusText(r.status).toStdString();
        return r.value;
    }

    QTemporaryDir dir;
    TStore store;
};

}  // namespace kf
