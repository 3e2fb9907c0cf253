#pragma once
// A throw-away server of the tests' own, started with NO_BACKSLASH_ESCAPES as its mode: text
// that the layer escapes wrongly for that mode comes back changed. Any account gets in (grant
// tables off), on the loopback only; it is ended by its own process id.
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace zv::teste {

class ServidorSemBarras {
public:
    ServidorSemBarras();
    ~ServidorSemBarras();
    ServidorSemBarras(const ServidorSemBarras &) = delete;
    ServidorSemBarras &operator=(const ServidorSemBarras &) = delete;

    // One server for a whole suite: started on first use, ended by Encerrar (from the
    // suite's TearDownTestSuite).
    static ServidorSemBarras &Compartilhado();
    static void Encerrar();

    bool pronto = false;
    int porta = 0;

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
};

// While it lives, the ZV_TEST_DB_* environment names the server given by its port (the
// fixtures of the database tests then build their databases and connections there); the
// environment before is put back at the end.
class ApontarServidorTeste {
public:
    explicit ApontarServidorTeste(int porta);
    ~ApontarServidorTeste();
    ApontarServidorTeste(const ApontarServidorTeste &) = delete;
    ApontarServidorTeste &operator=(const ApontarServidorTeste &) = delete;

private:
    struct Antes {
        const char *nome;
        bool definida;
        QByteArray valor;
    };
    QList<Antes> m_antes;
};

// A database fixture run twice: on the throw-away server of tools/test-db (parameter false) and
// on the server with NO_BACKSLASH_ESCAPES (true). Instantiate with ::testing::Bool().
template <class Base>
class NosDoisServidores : public Base, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (this->GetParam()) {
            ServidorSemBarras &s = ServidorSemBarras::Compartilhado();
            ASSERT_TRUE(s.pronto) << "the server with NO_BACKSLASH_ESCAPES did not start";
            m_apontar = std::make_unique<ApontarServidorTeste>(s.porta);
        }
        Base::SetUp();
    }
    void TearDown() override {
        Base::TearDown();
        m_apontar.reset();
    }
    static void TearDownTestSuite() { ServidorSemBarras::Encerrar(); }

private:
    std::unique_ptr<ApontarServidorTeste> m_apontar;
};

inline std::string NomeDoServidor(const ::testing::TestParamInfo<bool> &info) {
    return info.param ? "SemBarras" : "Comum";
}

}  // namespace zv::teste
