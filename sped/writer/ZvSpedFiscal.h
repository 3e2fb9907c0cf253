#pragma once
// The file component: owns the ten block writers, carries the output options, checks the
// period and the file name and writes the whole file in the layout's order
// (blocks 0, B, C, D, E, G, H, K, 1 and 9), with the 9900, 9990 and 9999 counts.
#include "sped/writer/ZvEFDBloco_0_Class.h"
#include "sped/writer/ZvEFDBloco_1_Class.h"
#include "sped/writer/ZvEFDBloco_9_Class.h"
#include "sped/writer/ZvEFDBloco_B_Class.h"
#include "sped/writer/ZvEFDBloco_C_Class.h"
#include "sped/writer/ZvEFDBloco_D_Class.h"
#include "sped/writer/ZvEFDBloco_E_Class.h"
#include "sped/writer/ZvEFDBloco_G_Class.h"
#include "sped/writer/ZvEFDBloco_H_Class.h"
#include "sped/writer/ZvEFDBloco_K_Class.h"
#include "sped/writer/ZvEFDBloco_0_Events.h"
#include "sped/writer/ZvEFDBloco_B_Events.h"
#include "sped/writer/ZvEFDBloco_D_Events.h"
#include "sped/writer/ZvEFDBloco_E_Events.h"

#include <QtCore/QObject>

namespace zv::sped {

class TZvSPEDFiscal : public QObject {
public:
    explicit TZvSPEDFiscal(QObject *owner = nullptr);
    ~TZvSPEDFiscal() override;

    // Output folder, always ending with "/" once set.
    QString Path() const { return m_path; }
    void SetPath(const QString &pasta);
    // File name without folder; a name with a folder sets Path as well.
    QString Arquivo() const { return m_arquivo; }
    void SetArquivo(const QString &nome);
    int LinhasBuffer() const { return m_txt.LinhasBuffer(); }
    void SetLinhasBuffer(int quantidade) { m_txt.SetLinhasBuffer(quantidade); }
    QString Delimitador() const { return m_delimitador; }
    void SetDelimitador(const QString &delimitador);
    bool ReplaceDelimitador() const { return m_replaceDelimitador; }
    void SetReplaceDelimitador(bool valor);
    bool TrimString() const { return m_trimString; }
    void SetTrimString(bool valor);
    QString CurMascara() const { return m_curMascara; }
    void SetCurMascara(const QString &mascara);
    TErrorEvent OnError() const { return m_onError; }
    void SetOnError(const TErrorEvent &evento);

    TDateTime DT_INI() const { return m_dtIni; }
    void SetDT_INI(TDateTime data);
    TDateTime DT_FIN() const { return m_dtFin; }
    void SetDT_FIN(TDateTime data);

    bool GeracaoIniciada() const { return m_geracaoIniciada; }

    TBloco_0 *Bloco_0() const { return m_bloco0.get(); }
    TBloco_1 *Bloco_1() const { return m_bloco1.get(); }
    TBloco_9 *Bloco_9() const { return m_bloco9.get(); }
    TBloco_B *Bloco_B() const { return m_blocoB.get(); }
    TBloco_C *Bloco_C() const { return m_blocoC.get(); }
    TBloco_D *Bloco_D() const { return m_blocoD.get(); }
    TBloco_E *Bloco_E() const { return m_blocoE.get(); }
    TBloco_G *Bloco_G() const { return m_blocoG.get(); }
    TBloco_H *Bloco_H() const { return m_blocoH.get(); }
    TBloco_K *Bloco_K() const { return m_blocoK.get(); }

    // Hooks on the lines being written; owned as child objects, kept across generations.
    TEventsBloco_0 *EventsBloco_0() const { return m_eventsBloco0; }
    TEventsBloco_B *EventsBloco_B() const { return m_eventsBlocoB; }
    // Block C keeps its handlers in its writer, which reads them at each call point.
    TEventsBloco_C *EventsBloco_C() const { return &m_blocoC->EventsBloco_C; }
    TChecksBloco_C *ChecksBloco_C() const { return &m_blocoC->ChecksBloco_C; }
    TEventsBloco_D *EventsBloco_D() const { return m_eventsBlocoD; }
    TEventsBloco_E *EventsBloco_E() const { return m_eventsBlocoE; }

    // Checks the period and the file name and prepares every block; nothing when already started.
    void IniciaGeracao();
    // Writes the whole file, then discards every record, also after a failure. The file is
    // written beside the target and takes its place only once complete, so a failed write
    // leaves the previous file as it was.
    void GravarArquivo();
    // Discards every record and leaves every register list freshly created, writing nothing.
    void Reiniciar();

    void EscreverBloco0();
    void EscreverBlocoB();
    void EscreverBlocoC(bool fecha);  // fecha false: write the records so far and keep the block open
    // Block C in portions while the blocks before it are still being filled: the records created
    // so far are written and freed, their lines wait in a file of their own beside the output
    // and take their place after block B when the file is written; the counts go on. Starts the
    // generation (IniciaGeracao) on its first call. Nothing for a block without data.
    void EscreverPorcaoBlocoC();
    // Whether the period and the file are known, so that a portion can be written.
    bool PodeEscreverPorcoes() const;
    // Block D in portions as it is gathered: its transport documents and communication bills so
    // far are written and freed (TBloco_D::EscreverPorcao); the block takes them in their place.
    void EscreverPorcaoBlocoD();
    void EscreverBlocoD();
    void EscreverBlocoE();
    void EscreverBlocoG();
    void EscreverBlocoH();
    void EscreverBlocoK();
    void EscreverBloco1();
    void EscreverBloco9();  // the last block; the complete file then takes the target's place

    // Where the lines go while the file is written, and block C's portions until then.
    QString NomeArquivoTemporario() const;
    QString NomeArquivoPorcoes() const;

private:
    class Contagem;
    std::vector<TZvSPED *> Blocos() const;  // in the order 0, 1, B, C, D, E, G, H, K, 9
    void EscreverBloco(TBlocoEFD &bloco, TDateTime primeiraData);
    void FecharBloco(TBlocoEFD &bloco);
    void AdicionarRegistro9900(const QString &registro, int quantidade);
    void AnexarPorcoesBlocoC();

    TZvTXTClass m_txt;
    bool m_geracaoIniciada = false;
    bool m_porcoesBlocoC = false;  // block C lines wait in NomeArquivoPorcoes()
    QString m_path;
    QString m_arquivo;
    TDateTime m_dtIni = 0;
    TDateTime m_dtFin = 0;
    QString m_delimitador;
    QString m_curMascara;
    bool m_replaceDelimitador = false;
    bool m_trimString = false;
    TErrorEvent m_onError;

    std::unique_ptr<TBloco_0> m_bloco0;
    std::unique_ptr<TBloco_1> m_bloco1;
    std::unique_ptr<TBloco_B> m_blocoB;
    std::unique_ptr<TBloco_C> m_blocoC;
    std::unique_ptr<TBloco_D> m_blocoD;
    std::unique_ptr<TBloco_E> m_blocoE;
    std::unique_ptr<TBloco_G> m_blocoG;
    std::unique_ptr<TBloco_H> m_blocoH;
    std::unique_ptr<TBloco_K> m_blocoK;
    std::unique_ptr<TBloco_9> m_bloco9;

    TEventsBloco_0 *m_eventsBloco0 = nullptr;
    TEventsBloco_B *m_eventsBlocoB = nullptr;
    TEventsBloco_D *m_eventsBlocoD = nullptr;
    TEventsBloco_E *m_eventsBlocoE = nullptr;
};

}  // namespace zv::sped
