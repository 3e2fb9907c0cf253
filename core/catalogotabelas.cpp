// The table catalogue (the tables the backup copies, kept sorted) and the print layouts offered
// for each kind of document.
#include "core/catalogo.h"

namespace zv {

namespace {

// Each row has a label in round brackets, a table name in square brackets and a mark, @R or @L;
// the CONFIGCARNE row also ends in <C>. The spaces only line the columns up: a long name such as
// HOMEATENDIMENTORESULTADO pushes its mark to the right, and the DRE row has no space before its
// square bracket. Code that reads a row should go by the brackets and marks, not by fixed columns.
// Labels can hold brackets of their own, as in (Dnt - Radiografia (Opinião)), so the first closing
// bracket does not always end the label. Nor is the table name a unique key: DENTISTA stands under
// Dnt, Drv and Pet, and PRECO under Est and Ulv.
const char Tabelas[] = R"zv(
(Bem - Bens Detalhe)                                        [BENSDET]         @R
(Bem - Bens)                                                [BENS]            @R
(Bem - Grupo Bens)                                          [GRUPOBENS]       @R
(Bem - Subgrupo Bens)                                       [SUBGRUPOBENS]    @R
(Brs - Conversa Histórico)                                  [CONVERSAHST]     @R
(Brs - Conversa)                                            [CONVERSA]        @R
(Brs - Home Atendimento Resultado)                          [HOMEATENDIMENTORESULTADO] @R
(Brs - Home Técnico Resultado)                              [HOMETECNICORESULTADO] @R
(Brs - Lembrete Histórico)                                  [LEMBRETEHST]     @R
(Brs - Lembrete)                                            [LEMBRETE]        @R
(Cnd - Cozinha)                                             [COZINHA]         @R
(Cnd - Imagem Fast Food)                                    [IMGFASTFOOD]     @R
(Cnd - Imagem Grupo Fast Food)                              [IMGGRUPOFASTFOOD] @R
(Cnd - Mesas)                                               [MESAS]           @R
(Cnd - Observação da Cozinha)                               [OBSCOZ]          @R
(Cnd - Pagamento Parcial)                                   [PAGPARCIAL]      @R
(Cnd - Terminal de Pré-Conta)                               [TERMPRECONTA]    @R
(Cob - Borderô)                                             [BORDERO]         @R
(Cob - Ocorrência Histórico)                                [OCORREUHST]      @R
(Cob - Ocorrência)                                          [OCORREU]         @R
(Cob - Tabela de Ocorrências)                               [TABOCO]          @R
(Cx  - Apurado Detalhe)                                     [APURADODET]      @R
(Cx  - Apurado Mãe Detalhe)                                 [APURADOMAEDET]   @R
(Cx  - Apurado Mãe)                                         [APURADOMAE]      @R
(Cx  - Apurado)                                             [APURADO]         @R
(Cx  - Caixa)                                               [CAIXA]           @R
(Cx  - Envelope)                                            [ENVELOPE]        @R
(Cx  - Itens em Trânsito)                                   [ITTRANS]         @R
(Cx  - Trânsito)                                            [TRANSITO]        @R
(Dnt - Anomalia)                                            [ANOMALIA]        @R
(Dnt - Convênio Usuário)                                    [CONVENIOUS]      @R
(Dnt - Convênio)                                            [CONVENIO]        @R
(Dnt - Dentista)                                            [DENTISTA]        @R
(Dnt - Domingo)                                             [DOMINGO]         @R
(Dnt - Especialidade Dental)                                [ESPDENTE]        @R
(Dnt - Espera)                                              [ESPERA]          @R
(Dnt - Foto da Radiografia)                                 [FOTORAD]         @R
(Dnt - Motivo)                                              [MOTIVO]          @R
(Dnt - Outros)                                              [OUTROS]          @R
(Dnt - Periapical)                                          [PERIAPIC]        @R
(Dnt - Periodonto)                                          [PERIODONTO]      @R
(Dnt - Procedimento)                                        [PROCEDE]         @R
(Dnt - Quarta)                                              [QUARTA]          @R
(Dnt - Quinta)                                              [QUINTA]          @R
(Dnt - Radiografia (Opinião))                               [RADIOG]          @R
(Dnt - Radiografia)                                         [RADIOGDT]        @R
(Dnt - Segunda)                                             [SEGUNDA]         @R
(Dnt - Sexta)                                               [SEXTA]           @R
(Dnt - Sábado)                                              [SABADO]          @R
(Dnt - Terça)                                               [TERCA]           @R
(Dnt - Órgão Dental)                                        [ORGAODT]         @R
(Drv - Dentista)                                            [DENTISTA]        @R
(Drv - Dravos Atividade)                                    [DRVATIVIDADE]    @R
(Drv - Dravos Contrato)                                     [DRVCONTRATO]     @R
(Drv - Dravos Status)                                       [DRVSTATUS]       @R
(Drv - Dravos Tipo)                                         [DRVTIPO]         @R
(Est - Ajuste de Estoque)                                   [AJUSTE]          @L
(Est - Autoriza Download)                                   [AUTORIZADOWNLOAD] @R
(Est - Condutores)                                          [CONDUTORES]      @R
(Est - Configuração de Carnê)                               [CONFIGCARNE]     @L      <C>
(Est - Cotação)                                             [COTACAO]         @R
(Est - Código Origem Fornecedor)                            [CODORIGFORNEC]   @R
(Est - DANFE CC)                                            [DANFECC]         @R
(Est - DANFE CF-e)                                          [DANFECFE]        @R
(Est - DANFE CT-e)                                          [DANFECTE]        @R
(Est - DANFE MDF-e)                                         [DANFEMDFE]       @R
(Est - DANFE)                                               [DANFE]           @R
(Est - Detalhe Carga)                                       [DETALHECARGA]    @R
(Est - Detalhe Específico Veículo Novo OS)                  [DETESPECIFICOVEICNOVOS] @R
(Est - Endereço DANFE)                                      [ENDERECODANFE]   @R
(Est - Estoque Preço)                                       [ESTOQUEPRECO]    @R
(Est - Estoque Referência)                                  [ESTOQUEREFERENCIA] @R
(Est - Estoque Unidade)                                     [ESTOQUEUNIDADE]  @R
(Est - Estoque)                                             [ESTOQUE]         @R
(Est - Etiqueta Entrega)                                    [ETENTREGA]       @L
(Est - Etiqueta Fábrica)                                    [ETFABRICA]       @L
(Est - Etiqueta Manutenção)                                 [ETMANUTENCAO]    @L
(Est - Etiqueta Montagem)                                   [ETMONTAGEM]      @L
(Est - Etiqueta Ocorrência)                                 [ETOCORRENCIA]    @L
(Est - Extra 1)                                             [EXTRA1]          @R
(Est - Extra 2 (Opinião))                                   [EXTRA2]          @R
(Est - Extra 2)                                             [EXTRA2]          @R
(Est - Extra 3)                                             [EXTRA3]          @R
(Est - Grade Descrição 1)                                   [GRADEDESC1]      @R
(Est - Grade Descrição)                                     [GRADEDESC2]      @R
(Est - Grade Movimento)                                     [GRADEMOVIMENTO]  @R
(Est - Grade)                                               [GRADE]           @R
(Est - Grupo e Subgrupo)                                    [GRUSUB]          @R
(Est - Grupo)                                               [GRUPO]           @R
(Est - Impressão OS To Fórmula)                             [IMPOSTOFORMULA]  @R
(Est - IPI)                                                 [IPI]             @R
(Est - Kit)                                                 [KIT]             @R
(Est - Lacres)                                              [LACRES]          @R
(Est - Local Carga Descarga)                                [LOCALCARGADESCARGA] @R
(Est - Margem)                                              [MARGEM]          @L
(Est - Natureza Movimento I)                                [NATMOVI]         @R
(Est - Natureza)                                            [NATUREZA]        @R
(Est - NF-e Conhecimento)                                   [NFECONHECIMENTO] @R
(Est - Nota Referência)                                     [NOTAREFERENCIA]  @R
(Est - Observação Contribuinte)                             [OBSCONTRIBUINTE] @R
(Est - Observação Fisco)                                    [OBSFISCO]        @R
(Est - Ordem Coleta)                                        [ORDEMCOLETA]     @R
(Est - OS Detalhe)                                          [OSDET]           @R
(Est - OS)                                                  [OS]              @R
(Est - Preço Hora)                                          [PRECOHORA]       @R
(Est - Preço)                                               [PRECO]           @R
(Est - Promoções)                                           [PROMOCOES]       @R
(Est - Relatório Ação Reboque)                              [RELACAOREBOQUE]  @R
(Est - Seguro)                                              [SEGURO]          @R
(Est - Sintegra 60A)                                        [SINT60A]         @R
(Est - Subgrupo)                                            [SUBGRUPO]        @R
(Est - Série Cp)                                            [SERIECP]         @R
(Est - Série Vn)                                            [SERIEVN]         @R
(Est - Série)                                               [SERIE]           @R
(Est - T ABC Estoque)                                       [TABCEST]         @R
(Est - Tran por)                                            [TRANSPOR]        @R
(Est - Tributação IPI)                                      [TRIBIPI]         @R
(Est - Tributação PIS COFINS)                               [TRIBPISCOFINS]   @R
(Est - Tributo)                                             [TRIBUTO]         @R
(Est - UF Percentual Curso)                                 [UFPERCURSO]      @R
(Est - Unidade Transporte Carga)                            [UNIDADETRANSPORTECARGA] @R
(Est - Unidade)                                             [UNIDADE]         @R
(Est - Vale Pedágio)                                        [VALEPEDAGIO]     @R
(Est - Validade)                                            [VALIDADE]        @R
(Est - Venda Detalhe)                                       [VENDADET]        @R
(Est - Venda)                                               [VENDA]           @R
(Est - Vendedor com)                                        [VENDEDORCOM]     @R
(Est - Veículo Fiscal)                                      [VEICULOFISCAL]   @R
(Est - Ótica)                                               [OTICA]           @R
(Fin - Banco)                                               [BANCO]           @R
(Fin - Centro de Custo Principal)                           [CCUSTOP]         @R
(Fin - Centros de Custo)                                    [CCUSTOS]         @R
(Fin - Configuração DP)                                     [CONFIGDP]        @L
(Fin - Conta)                                               [CONTA]           @R
(Fin - Documento Conta)                                     [DOCCONTA]        @R
(Fin - Dólar)                                               [DOLAR]           @R
(Fin - Forma Pagamento)                                     [FORMAPAG]        @R
(Fin - Master)                                              [MASTER]          @R
(Fin - Principal e Secundário)                              [PRISEC]          @R
(Fin - Rateio)                                              [RATEIO]          @R
(Fin - Receita Pagamento Econômico)                         [RECPAGECO]       @R
(Fin - Receita Pagamento)                                   [RECPAG]          @R
(Fin - Tabela de DRE - Demonstrativo resultado do exercício)[DRE]             @R
(Ger - Amigos)                                              [AMIGOS]          @R
(Ger - Atividade)                                           [ATIVIDAD]        @R
(Ger - Bairro)                                              [BAIRRO]          @R
(Ger - CEP)                                                 [CEP]             @R
(Ger - Cidade)                                              [CIDADE]          @R
(Ger - Ciente)                                              [CIENTE]          @R
(Ger - Cliente Apoio)                                       [CLIAPOIO]        @R
(Ger - Cliente Fidelidade)                                  [CLIENTEFIDELIDADE] @R
(Ger - Cliente)                                             [CLIENTE]         @R
(Ger - Configuração da Máquina)                             [CONFIGGRL]       @L
(Ger - Configuração Dravos)                                 [CONFIGDRAVOS]    @R
(Ger - Configuração Fiscal)                                 [CONFIGFISCAL]    @R
(Ger - Configuração Geral)                                  [CONFIGGERAL]     @R
(Ger - Configuração Gourmet)                                [CONFIGGOURMET]   @R
(Ger - Configuração Maroki)                                 [CONFIGMAROKI]    @R
(Ger - Configuração Oficina)                                [CONFIGOFICINA]   @R
(Ger - Configuração Pet)                                    [CONFIGPET]       @R
(Ger - Configuração Produção)                               [CONFIGPRODUCAO]  @R
(Ger - Configuração Sindicato)                              [CONFIGSINDICATO] @R
(Ger - Configuração SPED)                                   [CONFIGSPED]      @R
(Ger - Configuração Tablet)                                 [CONFIGTABLET]    @R
(Ger - Configuração Ulvarte)                                [CONFIGULVARTE]   @R
(Ger - Configuração Uma Via)                                [CONFIGSUMAVIA]   @R
(Ger - Contador)                                            [CONTADOR]        @R
(Ger - Contatos)                                            [CONTAT]          @R
(Ger - Departamento)                                        [DEPARTAMENTO]    @R
(Ger - Descrição Convênio)                                  [DESCCONVENIO]    @R
(Ger - Dicas)                                               [DICAS]           @R
(Ger - Direitos da Revenda)                                 [REVSENBLOB]      @R
(Ger - Direitos dos Usuários)                               [VENSENBLOB]      @R
(Ger - E-mail)                                              [EMAIL]           @R
(Ger - Empresa)                                             [EMPRESA]         @R
(Ger - Empresas Visíveis)                                   [VISIEMP]         @R
(Ger - Estado Civil)                                        [CIVIL]           @R
(Ger - Estado)                                              [ESTADO]          @R
(Ger - Feriado)                                             [FERIADO]         @R
(Ger - Fornecedor Avaliação)                                [FORNECAVALIACAO] @R
(Ger - Fornecedor Contato)                                  [FORNECCONTATO]   @R
(Ger - Fornecedor)                                          [FORNEC]          @R
(Ger - Função Atividade)                                    [FUNCAOATIVIDADE] @R
(Ger - Função)                                              [FUNCAO]          @R
(Ger - Idioma)                                              [IDIOMA]          @R
(Ger - Impressão Tipo)                                      [IMPRESSAOTIPO]   @R
(Ger - Indicação)                                           [INDICA]          @R
(Ger - Instrução)                                           [INSTRUCAO]       @R
(Ger - Integração)                                          [SYSINT]          @R
(Ger - IP Sincronia)                                        [IPSINCRONIA]     @L
(Ger - Logradouro)                                          [LOGRADOURO]      @R
(Ger - Mensagens do Sistema)                                [SYSMSG]          @R
(Ger - MI Gráfico TXT)                                      [MIGRATXT]        @R
(Ger - Opções da Máquina)                                   [CFGRLBLOB]       @L
(Ger - Opções da Rede)                                      [CFBLOB]          @R
(Ger - Parentesco)                                          [PARENTESCO]      @R
(Ger - País)                                                [PAIS]            @R
(Ger - Pesquisa (Opinião))                                  [PESQUISA]        @R
(Ger - Pesquisa Percentual Detalhe)                         [PESQUISAPERDET]  @R
(Ger - Pesquisa Percentual)                                 [PESQUISAPER]     @R
(Ger - Pesquisa)                                            [PESQUISA]        @R
(Ger - Ponto Oco)                                           [PONTOOCO]        @R
(Ger - Ponto)                                               [PONTO]           @R
(Ger - Procedimento)                                        [PROCEDIMENTO]    @R
(Ger - Profissão)                                           [PROFISSAO]       @R
(Ger - Qualificação)                                        [TIPOCLI]         @R
(Ger - Religião)                                            [RELIGIAO]        @R
(Ger - Revenda Contato)                                     [REVENDACONTATO]  @R
(Ger - Revenda Potencial)                                   [REVENDAPOT]      @R
(Ger - Revenda)                                             [REVENDA]         @R
(Ger - Senha Perfil)                                        [SENHAPERFIL]     @R
(Ger - Setor)                                               [SETOR]           @R
(Ger - Situação)                                            [SITUACAO]        @R
(Ger - Tipo Curso)                                          [TIPOCURSO]       @R
(Ger - Tipos do Sistema)                                    [SYSTIP]          @R
(Ger - Tipos e R)                                           [TIPOSER]         @R
(Ger - Torpedo)                                             [TORPEDO]         @R
(Ger - Trabalhador)                                         [TRABALHADOR]     @R
(Ger - Usuário)                                             [USUARIO]         @R
(Ger - Vendedor Atividade)                                  [VENDEDORATIVIDADE] @R
(Ger - Vendedor Grupo Salário)                              [VENDEDORGRUPOSALARIO] @R
(Ger - Vendedor Rotina)                                     [VENDEDORROTINA]  @R
(Ger - Vendedor)                                            [VENDEDOR]        @R
(Hst - Caixa Histórico)                                     [CAIXAHST]        @R
(Hst - Detalhe Histórico)                                   [DETHST]          @R
(Hst - Foto Radiografia Histórico)                          [FOTORADHST]      @R
(Hst - Histórico da Agenda)                                 [AGNHST]          @R
(Hst - Histórico de Cobrança)                               [HSTCOBRA]        @R
(Hst - Histórico de Contas)                                 [HSTCONTA]        @R
(Hst - Histórico de Movimento)                              [MOVIHST]         @R
(Hst - OS Detalhe Histórico)                                [OSDETHST]        @R
(Hst - OS Histórico)                                        [OSHST]           @R
(Hst - Radiografia Histórico (Opinião))                     [RADIOGHST]       @R
(Hst - Radiografia Histórico)                               [RADIOGDTHST]     @R
(Mkt - Agenda)                                              [AGENDA]          @R
(Mkt - Cliente Potencial Contato)                           [CLIPOTCONTATO]   @R
(Mkt - Cliente Potencial)                                   [CLIPOT]          @R
(Mkt - Cliente StandBy)                                     [CLISTDBY]        @R
(Mkt - Cliente Tele-Marketing)                              [CLIMKT]          @R
(Mkt - Escala de Vendedor)                                  [ESCVENDEDOR]     @R
(Mkt - Ligação)                                             [LIGACAO]         @R
(Mkt - Pós Venda Histórico)                                 [POSVENDAHST]     @R
(Mkt - Pós Venda)                                           [POSVENDA]        @R
(Mrk - Assunto)                                             [ASSUNTO]         @R
(Mrk - Atividade)                                           [ICATIVIDADE]     @R
(Mrk - Executado)                                           [ICEXECUTADO]     @R
(Mrk - Mala Direta de Clientes)                             [MALACLI]         @R
(Mrk - Maroki Perfil)                                       [MAROKIPERFIL]    @R
(Mrk - Prioridade)                                          [PRIORI]          @R
(Ofc - Veículos)                                            [VEICULOS]        @R
(Pet - Dentista)                                            [DENTISTA]        @R
(Pet - Pet Animal)                                          [PETANIMAL]       @R
(Pet - Pet Consulta)                                        [PETCONSULTA]     @R
(Pet - Pet Coração)                                         [PETCORACAO]      @R
(Pet - Pet Dose Vacina)                                     [PETDOSEVACINA]   @R
(Pet - Pet Espécie)                                         [PETESPECIE]      @R
(Pet - Pet Exame do Animal)                                 [PETEXAANIMAL]    @R
(Pet - Pet Exame)                                           [PETEXAME]        @R
(Pet - Pet Fezes)                                           [PETFEZES]        @R
(Pet - Pet Foto Exame)                                      [PETFOTOEXAME]    @R
(Pet - Pet Habitação)                                       [PETHABITACAO]    @R
(Pet - Pet Hemograma)                                       [PETHEMOGRAMA]    @R
(Pet - Pet Laboratório)                                     [PETLABORATORIO]  @R
(Pet - Pet Medicamento)                                     [PETMEDICAMENTO]  @R
(Pet - Pet Montado)                                         [PETMONTADO]      @R
(Pet - Pet Ocorrência)                                      [PETOCORRENCIA]   @R
(Pet - Pet Patologia)                                       [PETPATOLOGIA]    @R
(Pet - Pet Pelagem)                                         [PETPELAGEM]      @R
(Pet - Pet Peso)                                            [PETPESO]         @R
(Pet - Pet Raça)                                            [PETRACA]         @R
(Pet - Pet Receita Detalhe)                                 [PETRECEITADET]   @R
(Pet - Pet Receita)                                         [PETRECEITA]      @R
(Pet - Pet Sangue)                                          [PETSANGUE]       @R
(Pet - Pet Situação)                                        [PETSITUACAO]     @R
(Pet - Pet Urina)                                           [PETURINA]        @R
(Pet - Pet Vacina)                                          [PETVACINA]       @R
(Plv - Andamento da Atividade)                              [ANDAMAT]         @R
(Plv - Ata Participante)                                    [ATAPARTICIPANTE] @R
(Plv - Ata)                                                 [ATA]             @R
(Plv - Atendimento Cliente Anexo)                           [ATENDCLIANEXO]   @R
(Plv - Atendimento Cliente)                                 [ATENDCLI]        @R
(Plv - Concluídas Anexo)                                    [CONCLUIDANEXO]   @R
(Plv - Concluídas)                                          [CONCLUID]        @R
(Plv - Histórico de Andamento)                              [ANDAMHS]         @R
(Plv - Parlivo Classificação)                               [PARLIVOCLASSIFICACAO] @R
(Plv - Procedimento)                                        [PROCEDA]         @R
(Plv - Projeto Etapa Anexo)                                 [PROJETOETAPAANEXO] @R
(Plv - Projeto Etapa Debug)                                 [PROJETOETAPADEBUG] @R
(Plv - Projeto Etapa Informação)                            [PROJETOETAPAINFO] @R
(Plv - Projeto Etapa Script)                                [PROJETOETAPASCRIPT] @R
(Plv - Projeto Etapa)                                       [PROJETOETAPA]    @R
(Plv - Projeto Ocorrência)                                  [PROJETOOCORRENCIA] @R
(Plv - Projeto Tabela Origem)                               [PROJETOTABORIGEM] @R
(Plv - Projeto Tabela Tipo)                                 [PROJETOTABTIPO]  @R
(Plv - Projeto)                                             [PROJETO]         @R
(Prd - Atividade da Produção)                               [PRODATIV]        @R
(Prd - Destino)                                             [DESTINO]         @R
(Prd - Histórico de Matéria-Prima)                          [MATPHST]         @R
(Prd - Histórico de Processo)                               [PROCHST]         @R
(Prd - Histórico de Produtos)                               [PRODTHST]        @R
(Prd - Histórico de Produção)                               [PRODHST]         @R
(Prd - Kit Prima)                                           [KITPRIMA]        @R
(Prd - Kit Processo)                                        [KITPROCESSO]     @R
(Prd - Matéria-Prima)                                       [MATPRIMA]        @R
(Prd - Máquina)                                             [MAQUINA]         @R
(Prd - Operador)                                            [OPERADDOR]       @R
(Prd - Processo)                                            [PROCESSO]        @R
(Prd - Prod Complexidade)                                   [PRODCOMPLEXIDADE] @R
(Prd - Produtos)                                            [PRODUTOS]        @R
(Prd - Produção)                                            [PRODUCAO]        @R
(Prd - Tabela de Ocorrências)                               [TABOCOR]         @R
(Prd - Tipo Impressão)                                      [TIPOIMP]         @R
(Prd - Título 01)                                           [TITULO01]        @R
(Prd - Título 02)                                           [TITULO02]        @R
(Prd - Título 03)                                           [TITULO03]        @R
(Prd - Título 04)                                           [TITULO04]        @R
(Prd - Título 05)                                           [TITULO05]        @R
(Prd - Título 06)                                           [TITULO06]        @R
(Prd - Título 07)                                           [TITULO07]        @R
(Prd - Título 08)                                           [TITULO08]        @R
(Prd - Título 09)                                           [TITULO09]        @R
(Prd - Título 10)                                           [TITULO10]        @R
(Prd - Título 11)                                           [TITULO11]        @R
(Prd - Título 12)                                           [TITULO12]        @R
(Pyt - NF-e e NFC-e)                                        [NFENFC]          @R
(Sin - Cargo CIPA)                                          [CARGOCIPA]       @R
(Sin - Sindicato Base)                                      [SINDICATOBASE]   @R
(Sin - Sindicato Benefício)                                 [SINDICATOBENEFICIO] @R
(Sin - Sindicato CIPA)                                      [SINDICATOCIPA]   @R
(Sin - Sindicato Comunicação)                               [SINDICATOCOMUNICACAO] @R
(Sin - Sindicato Cálculo)                                   [SINDICATOCALCULO] @R
(Sin - Sindicato Dependente)                                [SINDICATODEPENDENTE] @R
(Sin - Sindicato Despesa)                                   [SINDICATODESPESA] @R
(Sin - Sindicato Documento)                                 [SINDICATODOCUMENTO] @R
(Sin - Sindicato DSST Programa)                             [SINDICATODSSTPRG] @R
(Sin - Sindicato DSST)                                      [SINDICATODSST]   @R
(Sin - Sindicato Emprego)                                   [SINDICATOEMPREGO] @R
(Sin - Sindicato Homologação)                               [SINDICATOHOMOLOGACAO] @R
(Sin - Sindicato Jurídico)                                  [SINDICATOJURIDICO] @R
(Sin - Sindicato Licitação)                                 [SINDICATOLICITACAO] @R
(Sin - Sindicato Mensalidade)                               [SINDICATOMENSALIDADE] @R
(Sin - Sindicato Obra)                                      [SINDICATOOBRA]   @R
(Sin - Sindicato Processo)                                  [SINDICATOPROCESSO] @R
(Sin - Sindicato Tipo Contribuição)                         [SINDICATOTIPOCONTRIBUICAO] @R
(Sin - Sindicato Triagem)                                   [SINDICATOTRIAGEM] @R
(Sin - Sindicato Viagem)                                    [SINDICATOVIAGEM] @R
(Sin - Sindicato Órgão)                                     [SINDICATOORGAO]  @R
(Spd - Gênero Item)                                         [GENEROITEM]      @R
(Spd - K280 Detalhe)                                        [K280DETALHE]     @R
(Spd - K280)                                                [K280]            @R
(Spd - PIS ANP)                                             [PISANP]          @R
(Spd - PIS Crédito)                                         [PISCREDITO]      @R
(Spd - PIS Retenção)                                        [PISRETENCAO]     @R
(Spd - PIS Serviço)                                         [PISSERVICO]      @R
(Spd - Registro E116)                                       [REGISTROE116]    @L
(Spd - Registro E250)                                       [REGISTROE250]    @L
(Spd - SPED 1)                                              [SPED1]           @R
(Spd - SPED 1200 _ 1210)                                    [SPED1200_1210]   @R
(Spd - SPED E520 _ E530)                                    [spedE520_E530]   @R
(Spd - SPED F100)                                           [SPEDF100]        @R
(Spd - SPED F120)                                           [SPEDF120]        @R
(Spd - SPED F130)                                           [SPEDF130]        @R
(Spd - SPED F600)                                           [SPEDF600]        @R
(Spd - SPED F700)                                           [SPEDF700]        @R
(Spd - SPED F800)                                           [SPEDF800]        @R
(Tvr - Carro)                                               [CARRO]           @R
(Tvr - Tipo de Vidro)                                       [TIPVIDRO]        @R
(Tvr - Vidro)                                               [VIDRO]           @R
(Ulv - Aferição)                                            [AFERE]           @R
(Ulv - Bomba)                                               [BOMBA]           @R
(Ulv - Encerramento do Tanque)                              [ENCERRATANQUE]   @R
(Ulv - Encerramento)                                        [ENCERRA]         @R
(Ulv - LMC Estoque Abertura)                                [LMCESTOQUEABERTURA] @R
(Ulv - LMC NF Entrada)                                      [LMCNFENTRADA]    @R
(Ulv - LMC Volume Vendido)                                  [LMCVOLUMEVENDIDO] @R
(Ulv - LMC)                                                 [LMC]             @R
(Ulv - Movimento Detalhe)                                   [MOVDET]          @R
(Ulv - Movimento Tanque)                                    [MOVTANQUE]       @R
(Ulv - Movimento)                                           [MOVIMENT]        @R
(Ulv - Preço)                                               [PRECO]           @R
(Ulv - Tanque)                                              [TANQUE]          @R
(Vrl - Documento Id Entrada Ific Ação)                      [DOCUMENTOIDENTIFICACAO] @R
(Vrl - Farmácia Popular)                                    [FARMACIAPOPULAR] @R
(Vrl - Virel Receita)                                       [VIRELRECEITA]    @R
(Vrl - Órgão e X Pedido R)                                  [ORGAOEXPEDIDOR]  @R
(Web - Desktop Nuvem Módulo)                                [DSKNUVMODULO]    @R
(WeB - Desktop Nuvem Status)                                [DSKNUVSTATUS]    @R
(WeB - Desktop Nuvem Tipo)                                  [DSKNUVTIPO]      @R
(Web - Desktop Nuvem Usuário)                               [DSKNUVUSUARIO]   @R
(Web - Desktop Pasta)                                       [DSKPASTA]        @R
(Web - Gestão Arquivo Web)                                  [GESTAOARQWEB]    @R
(Web - Web Cliente)                                         [WEBCLIENTE]      @R
(Web - Web Hospedagem)                                      [WEBHOSPEDAGEM]   @R
(Web - Web Servidor)                                        [WEBSERVIDOR]     @R
(Web - Web Tipo)                                            [WEBTIPO]         @R
(Zlv - Bíblia)                                              [BIBLIA]          @R
(Zlv - Cliente Teste)                                       [CLITESTE]        @R
(Zlv - Contato do Cliente)                                  [CLICONT]         @R
(Zlv - Correio)                                             [CORREIO]         @R
(Zlv - E-mail Pergunta)                                     [EMAILPERGUNTA]   @R
(Zlv - Equipamento)                                         [EQPT]            @R
(Zlv - Implantação Andamento)                               [IMPLANTACAOANDAMENTO] @R
(Zlv - Implantação Treinamento)                             [IMPLANTACAOTREINAMENTO] @R
(Zlv - Motivo Cancela)                                      [MOTIVOCANCELA]   @R
(Zlv - Módulo Versão)                                       [MODULOVERSAO]    @R
(Zlv - Módulos)                                             [MODULOS]         @R
(Zlv - Perfil Banco Estrutura)                              [PERFILBANCOSTR]  @R
(Zlv - Perfil Banco Nome)                                   [PERFILBANCONOME] @R
(Zlv - Perfil Base)                                         [PERFILBASE]      @R
(Zlv - Perfil Grupo)                                        [PERFILGRUPO]     @R
(Zlv - Versão)                                              [VERSAO]          @R
)zv";

// Each row is a kind of document in square brackets, then one space and the layout name, with no
// columns or marks. The kind is repeated on every row, and the same layout name occurs under many
// kinds, so only the whole row tells two entries apart: Recibo alone could belong to Venda or
// Locação, among others. A slash is plain text on either side of the bracket, as in [Frete /
// Remessa] and Carta / A4 com Dolar, and must not be taken as a separator. Nothing sorts the rows
// at run time, so a new one has to be typed in its place: [Compra Consignada] comes before
// [Compra] because a space sorts before the closing bracket.
const char Impressoes[] = R"zv(
[Cancelada] Nota Simples A4
[Cancelada] Nota Simples A4 com Imagem
[Cancelada] Nota Simples A4 com Unidade Relacionada
[Cancelada] Nota Simples A5
[Cancelada] Nota Simples A5 Letter
[Cancelada] Nota Simples Carta
[Compra Consignada] Nota Simples A4
[Compra Consignada] Nota Simples A4 com Imagem
[Compra Consignada] Nota Simples A5
[Compra Consignada] Nota Simples A5 Letter
[Compra Consignada] Nota Simples Carta
[Compra Consignada] Recibo
[Compra] Bobina 10 cm
[Compra] Bobina 12 cm
[Compra] Bobina Térmica 41 colunas
[Compra] Bobina Térmica 48 colunas
[Compra] Nota A4 com total de caixas fr3
[Compra] Nota Simples A4
[Compra] Nota Simples A4 com Foto
[Compra] Nota Simples A4 com Imagem
[Compra] Nota Simples A4 com Localização Preço Venda
[Compra] Nota Simples A4 com Unidade Relacionada
[Compra] Nota Simples A4 Preço de Custo
[Compra] Nota Simples A5
[Compra] Nota Simples A5 Letter
[Compra] Nota Simples Carta
[Compra] Nota Simples fr3
[Consumo] Nota Simples A4
[Consumo] Nota Simples A4 com Imagem
[Consumo] Nota Simples A5
[Consumo] Nota Simples A5 Letter
[Consumo] Nota Simples Carta
[Devolução do Cliente] Bobina 10 cm
[Devolução do Cliente] Bobina Térmica 41 colunas
[Devolução do Cliente] Bobina Térmica 48 colunas
[Devolução do Cliente] Carta Rápida Comprimida
[Devolução do Cliente] Nota Simples A4
[Devolução do Cliente] Nota Simples A4 com Imagem
[Devolução do Cliente] Nota Simples A4 com Unidade Relacionada
[Devolução do Cliente] Nota Simples A5
[Devolução do Cliente] Nota Simples A5 Letter
[Devolução do Cliente] Nota Simples Carta
[Devolução para Fornecedor] Nota A4 com total de caixas fr3
[Devolução para Fornecedor] Nota Simples A4
[Devolução para Fornecedor] Nota Simples A4 com Imagem
[Devolução para Fornecedor] Nota Simples A5
[Devolução para Fornecedor] Nota Simples A5 Letter
[Devolução para Fornecedor] Nota Simples Carta
[Devolução para Fornecedor] Nota Simples fr3
[Devolução Venda Consignada] Nota Simples A4
[Devolução Venda Consignada] Nota Simples A4 com Imagem
[Devolução Venda Consignada] Nota Simples A5
[Devolução Venda Consignada] Nota Simples A5 Letter
[Devolução Venda Consignada] Nota Simples Carta
[Entrada Interna] Nota A4 com total de caixas fr3
[Entrada Interna] Nota Simples A4
[Entrada Interna] Nota Simples A4 com Foto
[Entrada Interna] Nota Simples A4 com Imagem
[Entrada Interna] Nota Simples A4 com Unidade Relacionada
[Entrada Interna] Nota Simples A5
[Entrada Interna] Nota Simples A5 Letter
[Entrada Interna] Nota Simples Carta
[Entrada Interna] Nota Simples fr3
[Expedição] Nota Custódia
[Expedição] Nota Expedição
[Frete / Remessa] Nota A4 com total de caixas fr3
[Frete / Remessa] Nota Simples A4
[Frete / Remessa] Nota Simples A4 com Imagem
[Frete / Remessa] Nota Simples A5
[Frete / Remessa] Nota Simples A5 Letter
[Frete / Remessa] Nota Simples Carta
[Frete / Remessa] Nota Simples fr3
[Grade Entrada] Nota Simples A4
[Grade Entrada] Nota Simples A5
[Grade Entrada] Nota Simples A5 Letter
[Grade Entrada] Nota Simples Carta
[Grade Saída] Nota Simples A4
[Grade Saída] Nota Simples A5
[Grade Saída] Nota Simples A5 Letter
[Grade Saída] Nota Simples Carta
[Locação] Bobina 12 cm
[Locação] Bobina Térmica 41 colunas
[Locação] Bobina Térmica 48 colunas
[Locação] Fatura Completa
[Locação] Fatura Pré Impressa
[Locação] Nota de Locação
[Locação] Nota Simples A4
[Locação] Nota Simples A4 com Imagem
[Locação] Nota Simples A4 Restante da Venda
[Locação] Nota Simples A4 sem Código de Fábrica
[Locação] Nota Simples A4 sem Preços
[Locação] Nota Simples A5
[Locação] Nota Simples A5 Letter
[Locação] Nota Simples Carta
[Locação] Recibo
[Orçamento] Bobina 10 cm
[Orçamento] Bobina 12 cm
[Orçamento] Bobina Térmica 41 colunas
[Orçamento] Bobina Térmica 48 colunas
[Orçamento] Carta Rapido
[Orçamento] Listagem de Produtos por data e cliente
[Orçamento] Modelo Novo
[Orçamento] Nota A4 com total de caixas fr3
[Orçamento] Nota Simples A4
[Orçamento] Nota Simples A4 com Imagem
[Orçamento] Nota Simples A4 com Localização
[Orçamento] Nota Simples A4 com Unidade Relacionada
[Orçamento] Nota Simples A4 sem Código de Fábrica
[Orçamento] Nota Simples A4 sem Preço nos Itens
[Orçamento] Nota Simples A4 sem Preços
[Orçamento] Nota Simples A5
[Orçamento] Nota Simples A5 Letter
[Orçamento] Nota Simples Carta
[Orçamento] Nota Simples Formulário Customizado
[Orçamento] Nota Simples fr3
[Orçamento] Orçamento fr3
[Ordem de Serviço] Bobina 10 cm
[Ordem de Serviço] Bobina 12 cm
[Ordem de Serviço] Bobina comprovante de serviço
[Ordem de Serviço] Bobina Térmica 41 colunas
[Ordem de Serviço] Bobina Térmica 48 colunas
[Ordem de Serviço] Carta Rapido
[Ordem de Serviço] Etiqueta
[Ordem de Serviço] Fatura Completa
[Ordem de Serviço] Fatura Pré Impressa
[Ordem de Serviço] Genérica 48 colunas descrição em 2 linhas
[Ordem de Serviço] Nota A4 com total de caixas fr3
[Ordem de Serviço] Nota Simples A4
[Ordem de Serviço] Nota Simples A4 com Imagem
[Ordem de Serviço] Nota Simples A4 Produto x Serviço
[Ordem de Serviço] Nota Simples A5
[Ordem de Serviço] Nota Simples A5 Letter
[Ordem de Serviço] Nota Simples Carta
[Ordem de Serviço] Nota Simples fr3
[Ordem de Serviço] Recibo
[Ordem de Serviço] Térmica 48 colunas descrição em 2 linhas
[Pedido Cliente] Bobina 10 cm
[Pedido Cliente] Bobina 12 cm
[Pedido Cliente] Bobina Térmica 41 colunas
[Pedido Cliente] Bobina Térmica 48 colunas
[Pedido Cliente] Fatura Completa
[Pedido Cliente] Fatura Pré Impressa
[Pedido Cliente] Nota Simples A4
[Pedido Cliente] Nota Simples A4 com Imagem
[Pedido Cliente] Nota Simples A4 com Localização
[Pedido Cliente] Nota Simples A5
[Pedido Cliente] Nota Simples A5 Letter
[Pedido Cliente] Nota Simples Carta
[Pedido para Fornecedor] Nota A4 com total de caixas fr3
[Pedido para Fornecedor] Nota Simples A4
[Pedido para Fornecedor] Nota Simples A4 com Imagem
[Pedido para Fornecedor] Nota Simples A4 com Localização
[Pedido para Fornecedor] Nota Simples A5
[Pedido para Fornecedor] Nota Simples A5 Letter
[Pedido para Fornecedor] Nota Simples Carta
[Pedido para Fornecedor] Nota Simples fr3
[Perdas] Nota Simples A4
[Perdas] Nota Simples A4 com Imagem
[Perdas] Nota Simples A5
[Perdas] Nota Simples A5 Letter
[Perdas] Nota Simples Carta
[Pré-Pedido] Nota Simples A4
[Pré-Pedido] Nota Simples A4 com Imagem
[Pré-Pedido] Nota Simples A4 com Localização
[Pré-Pedido] Nota Simples A5
[Pré-Pedido] Nota Simples A5 Letter
[Pré-Pedido] Nota Simples A5 sem Preço
[Pré-Pedido] Nota Simples Carta
[Pré-Pedido] Nota Simples sem Preço Formulário Customizado
[Reserva] Nota Simples A4
[Reserva] Nota Simples A4 com Imagem
[Reserva] Nota Simples A4 com Localização
[Reserva] Nota Simples A5
[Reserva] Nota Simples A5 Letter
[Reserva] Nota Simples Carta
[Saída Interna] Bobina 10 cm
[Saída Interna] Bobina 12 cm
[Saída Interna] Bobina Térmica 41 colunas
[Saída Interna] Bobina Térmica 48 colunas
[Saída Interna] Nota A4 com total de caixas fr3
[Saída Interna] Nota Simples A4
[Saída Interna] Nota Simples A4 com Imagem
[Saída Interna] Nota Simples A4 com Unidade Relacionada
[Saída Interna] Nota Simples A5
[Saída Interna] Nota Simples A5 Letter
[Saída Interna] Nota Simples Carta
[Saída Interna] Nota Simples fr3
[Transportes] Nota Simples A4
[Transportes] Nota Simples A4 com Imagem
[Transportes] Nota Simples A5
[Transportes] Nota Simples A5 Letter
[Transportes] Nota Simples Carta
[Venda Consignada] Bobina 12 cm
[Venda Consignada] Bobina Térmica 41 colunas
[Venda Consignada] Bobina Térmica 48 colunas
[Venda Consignada] Contrato
[Venda Consignada] Fatura Completa
[Venda Consignada] Fatura Pré Impressa
[Venda Consignada] Nota de Locação
[Venda Consignada] Nota Simples A4
[Venda Consignada] Nota Simples A4 com Imagem
[Venda Consignada] Nota Simples A4 Restante da Venda
[Venda Consignada] Nota Simples A4 sem Código de Fábrica
[Venda Consignada] Nota Simples A4 sem Preços
[Venda Consignada] Nota Simples A5
[Venda Consignada] Nota Simples A5 Letter
[Venda Consignada] Nota Simples Carta
[Venda Consignada] Recibo
[Venda] Bobina 10 cm
[Venda] Bobina 12 cm
[Venda] Bobina Térmica 41 colunas
[Venda] Bobina Térmica 48 colunas
[Venda] Carta / A4 com Dolar
[Venda] Fatura Completa
[Venda] Fatura Pré Impressa
[Venda] Nota A4 com total de caixas fr3
[Venda] Nota Simples A4
[Venda] Nota Simples A4 com Imagem
[Venda] Nota Simples A4 com Localização
[Venda] Nota Simples A4 com Unidade Relacionada
[Venda] Nota Simples A4 Produto x Serviço
[Venda] Nota Simples A5
[Venda] Nota Simples A5 Letter
[Venda] Nota Simples Carta
[Venda] Nota Simples fr3
[Venda] Nota Simples matricial
[Venda] Recibo
)zv";

}  // namespace

// Rows come back whole and in the order typed, with label, padding, table name and marks still in
// one string; the first begins with (Bem - Bens Detalhe) and the last with (Zlv - Versão).
// Splitting a row into its parts is left to the caller. The sort order rests on the literal alone,
// so a new table must be inserted at its sorted place: a longer label goes before the shorter one
// it extends, as Bens Detalhe does before Bens, and accented letters go after the plain ones, as
// Sábado does after Sexta.
QStringList CatalogoArqBkp() { return LinhasCatalogo(Tabelas); }
// Goes through the same splitting as the table list, so both literals must keep the same shape,
// with a line break right after the opening delimiter and another right before the closing one.
// The list covers all kinds of document at once, from [Cancelada] to [Venda]; a caller that wants
// the layouts of one kind has to pick them by the bracketed prefix. It should compare up to and
// including the closing bracket, since [Venda matches both [Venda] and [Venda Consignada]. The
// text is split again on each call, so a caller that needs the list repeatedly can keep its own
// copy.
QStringList CatalogoTotalImpressao() { return LinhasCatalogo(Impressoes); }

// Turns one block of text into one entry per row. The text must begin and end with a line break,
// because the first and last pieces are dropped without a look at what they hold. For example, a
// break, A, a break, B and a break split into four pieces, empty, A, B and empty, and leave A and
// B. A text of a single break gives two empty pieces and so an empty list. At least one break is
// required: without it the split yields just one piece, the first removal uses it up, and removing
// the last entry of an empty list is not allowed in Qt.
QStringList LinhasCatalogo(const char *texto) {
    // The labels hold accented letters, so the bytes are decoded as UTF-8, and this source must
    // stay saved in that encoding or names such as Órgão would come out garbled. By default split
    // keeps empty pieces, and the removals below depend on it: if empty pieces were skipped, they
    // would take the first and last real rows instead. For the same reason a blank line typed
    // between two rows is not filtered out but becomes an empty entry in the list. Rows are not
    // trimmed either, so spaces typed at the end of a row stay in its entry.
    QStringList linhas = QString::fromUtf8(texto).split(QLatin1Char('\n'));
    // The text opens and closes with a line break of its own.
    linhas.removeFirst();
    // This drops the empty piece between the final line break and the end of the text. If the
    // closing delimiter were moved up onto the last row, that row would be lost with no error:
    // (Zlv - Versão) from the tables, or [Venda] Recibo from the layouts. The same holds for the
    // first row and the opening delimiter.
    linhas.removeLast();
    // The list is returned by value and its strings are decoded copies, so a caller may filter,
    // reorder or change it without touching the constant text or what a later call returns.
    return linhas;
}

}  // namespace zv
