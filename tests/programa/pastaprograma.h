#pragma once
// A fresh start-up folder named after the test database: the settings files point the
// program's own server at the test server, as if the program had set it up before.
#include "../database/ambiente.h"

#include "core/inicio.h"
#include "shell/login.h"
#include "shell/menuprincipal.h"
#include "support/usuario.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace zv::teste {

class PastaPrograma : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        db.reset();  // the program makes its own connections
        DefinirEncerramento([](int codigo) { throw ProgramaEncerrado{codigo}; });
        QDir().mkpath(pasta + "/mysql");
        Escrever("mysql/my.cnf", {"[mysqld]", "port=" + qEnvironmentVariable("ZV_TEST_DB_PORT")});
        Escrever("mysqlon.ini", {"mysql"});
    }
    void TearDown() override {
        delete MenuPrincipal;
        BancoZv::TearDown();
    }
};

// The first user's name and password typed on the login and confirmed; false without a login.
inline bool EntrarComoPrimeiroUsuario(TMenuPrincipal *menu) {
    if (!menu->FrameSenha) menu->FormActivate();
    TFrameSenhaEntrada *login = menu->FrameSenha;
    if (!login) {
        ADD_FAILURE() << "no login";
        return false;
    }
    Mostrar(login);
    EscolherNoCombo(login->ApelidoAcesso, QStringLiteral("ANA"));
    DigitarNoCampo(login->SenhaAcesso, QStringLiteral("SEGREDO1"));
    Clicar(login->BtSenhaSiga);
    return true;
}

// Runs the program as main runs it; once the start-up has shown the login, `passos` runs from
// the event loop on the main form (an exception out of them fails the test), then the program
// ends. Gives the program's exit code; ProgramaEncerrado passes through. `aoMostrar` runs the
// moment the login is shown, before anything the start-up queues after it.
inline int ExecutarAteOLogin(const std::function<void(TMenuPrincipal *)> &passos,
                             const std::function<void()> &aoMostrar = {}) {
    struct Repor {
        std::function<void()> mostrarLogin = ServicosIniciar().mostrarLogin;
        ~Repor() { ServicosIniciar().mostrarLogin = mostrarLogin; }
    } repor;
    ServicosIniciar().mostrarLogin = [&] {
        repor.mostrarLogin();
        if (aoMostrar) aoMostrar();
        QTimer::singleShot(0, [&] {
            try {
                if (!MenuPrincipal) ADD_FAILURE() << "no main form";
                else passos(MenuPrincipal);
            } catch (const std::exception &e) {
                ADD_FAILURE() << "exception: " << e.what();
            } catch (...) {
                ADD_FAILURE() << "exception";
            }
            QCoreApplication::exit(0);
        });
    };
    return ExecutarPrograma(*qobject_cast<QApplication *>(QCoreApplication::instance()));
}

}  // namespace zv::teste
