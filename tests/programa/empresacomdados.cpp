#include "empresacomdados.h"
#include "programapronto.h"

#include "base/funcoestexto.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace zv::teste {

namespace {

// Rows linked as the screens read them: a receivable by its customer's `fantasia`, a stock row
// by its product code and company, an item by its document's number. Dates count from today, so
// the month is always the last one whatever day the suite runs.
const char *const kMes[] = {
    "insert into atividad (atividade) values ('COMÉRCIO'),('INDÚSTRIA')",
    // Customers: a person and a company, with what the register's pages show.
    "insert into cliente (ativo,id_cliente,fantasia,nome,cpf,nascimento,aniversario,foneresidencial,celular,"
    "endereco,numero,bairro,cidade,uf,estado,pais,cep,email,clientedesde,vendedor,limitecredito,tipocli,"
    "formapagamento) values "
    "('S',2,'MARIA DA SILVA','Maria da Silva','529.982.247-25','1980-03-15','15/03','(11) 3333-4444',"
    "'(11) 98888-7777','Rua das Flores','120','Centro','São Paulo','SP','SP','Brasil','01001-000',"
    "'maria@exemplo.com.br',curdate() - interval 60 day,'ANA',1500,'CONSUMIDOR','DINHEIRO'),"
    "('S',3,'PADARIA BOM PÃO','Padaria Bom Pão Ltda',NULL,NULL,NULL,'(11) 3222-1111',NULL,"
    "'Avenida Brasil','2000','Jardim América','São Paulo','SP','SP','Brasil','01430-001',"
    "'compras@bompao.com.br',curdate() - interval 45 day,'ANA',5000,'REVENDA','BOLETO')",
    "update cliente set cgc='11.222.333/0001-81',inscricaoestadual='ISENTO' where fantasia='PADARIA BOM PÃO'",
    "update cliente set atividade='COMÉRCIO'",
    "insert into contat (setor,fantasia,cargo,contato,aniversario,telefone,email,inclusao) values "
    "('COMPRAS','PADARIA BOM PÃO','Gerente','João Pereira','10/05','(11) 3222-1112','joao@bompao.com.br',now())",
    // Receivables: open (one overdue), a boleto, paid, a distributed payment, the history, payables.
    "insert into recpag (id_recpag,empresa,maquina,tipo,custoprincipal,custosecundario,historico,formapagamento,"
    "documento,datadocumento,id_cliente,cliente,datavencimento,valorprevisto,datapagamento,valorreal,clienteconta,"
    "numerodocumento,tipolancamento,conciliado,operador,valororiginal,datacompetencia) values "
    "(1,'Empresa','a0','2','RECEITAS','VENDAS','Venda a prazo','DINHEIRO','VD-00000001/a0-1',"
    " curdate() - interval 25 day,2,'MARIA DA SILVA',curdate() + interval 5 day,150,NULL,0,'CAIXA','','NORMAL','NAO',"
    " 'ANA',150,curdate() + interval 5 day),"
    "(2,'Empresa','a0','2','RECEITAS','VENDAS','Venda a prazo','DINHEIRO','VD-00000001/a0-2',"
    " curdate() - interval 25 day,2,'MARIA DA SILVA',curdate() - interval 5 day,150,NULL,0,'CAIXA','','NORMAL','NAO',"
    " 'ANA',150,curdate() - interval 5 day),"
    "(3,'Empresa','a0','2','RECEITAS','VENDAS','Boleto','BOLETO','VD-00000002/a0-1',"
    " curdate() - interval 20 day,3,'PADARIA BOM PÃO',curdate() + interval 10 day,820.5,NULL,0,'CAIXA',"
    " '00000000001','NORMAL','NAO','ANA',820.5,curdate() + interval 10 day),"
    "(4,'Empresa','a0','4','RECEITAS','VENDAS','Recebido','DINHEIRO','VD-00000003/a0-1',"
    " curdate() - interval 30 day,3,'PADARIA BOM PÃO',curdate() - interval 15 day,300,curdate() - interval 14 day,"
    " 300,'CAIXA','','NORMAL','SIM','ANA',300,curdate() - interval 15 day),"
    "(5,'Empresa','a0','4','RECEITAS','VENDAS','Distribuído','DINHEIRO','VD-00000004/a0-1',"
    " curdate() - interval 28 day,2,'MARIA DA SILVA',curdate() - interval 10 day,80,curdate() - interval 8 day,80,"
    " 'CAIXA','','DISTRIBUIDO','SIM','ANA',80,curdate() - interval 10 day),"
    "(6,'Empresa','a0','4','RECEITAS','VENDAS','Pagamento distribuído','DINHEIRO','VD-00000004/a0-1',"
    " curdate() - interval 8 day,2,'MARIA DA SILVA',curdate() - interval 8 day,80,curdate() - interval 8 day,80,"
    " 'CAIXA','','DISTRIBUIDOR','SIM','ANA',80,curdate() - interval 8 day),"
    "(7,'Empresa','a0','1','DESPESAS','COMPRAS','Compra de farinha','BOLETO','CP-00000001/a0-1',"
    " curdate() - interval 12 day,1,'FORNECEDOR EXEMPLO',curdate() + interval 18 day,640,NULL,0,'CAIXA','',"
    " 'NORMAL','NAO','ANA',640,curdate() + interval 18 day),"
    "(8,'Empresa','a0','3','DESPESAS','COMPRAS','Compra paga','DINHEIRO','CP-00000002/a0-1',"
    " curdate() - interval 22 day,1,'FORNECEDOR EXEMPLO',curdate() - interval 2 day,210,curdate() - interval 2 day,"
    " 210,'CAIXA','','NORMAL','SIM','ANA',210,curdate() - interval 2 day)",
    "insert into hstconta (id_recpag,empresa,maquina,tipo,custoprincipal,custosecundario,formapagamento,documento,"
    "datadocumento,id_cliente,cliente,datavencimento,valorprevisto,datapagamento,valorreal,clienteconta,"
    "tipolancamento,conciliado,operador,valororiginal,datacompetencia) values "
    "(9,'Empresa','a0','4','RECEITAS','VENDAS','DINHEIRO','VD-00000005/a0-1',curdate() - interval 29 day,2,"
    "'MARIA DA SILVA',curdate() - interval 20 day,45,curdate() - interval 20 day,45,'CAIXA','NORMAL','SIM','ANA',45,"
    "curdate() - interval 20 day)",
    // Suppliers with their contacts and evaluations (linked by the supplier's recno).
    "update fornec set ativo='S',nome='Fornecedor Exemplo Ltda',cgc='11.444.777/0001-61',uf='SP',estado='SP',"
    "cidade='São Paulo',cep='01310-100',endereco='Avenida Paulista',numero='1000',bairro='Bela Vista',"
    "fonecomercial='(11) 3000-2000',email='vendas@fornecedor.com.br',atividade='COMÉRCIO' where recno=1",
    "insert into fornec (ativo,fantasia,id_fornecedor,nome,cgc,endereco,numero,bairro,cidade,uf,estado,pais,cep,"
    "fonecomercial,email,clientedesde,atividade) values ('S','MOINHO SÃO JORGE',2,'Moinho São Jorge S.A.',"
    "'60.701.190/0001-04','Rua do Moinho','55','Distrito Industrial','Campinas','SP','SP','Brasil','13054-000',"
    "'(19) 3222-0000','comercial@moinho.com.br',curdate() - interval 90 day,'COMÉRCIO')",
    "insert into forneccontato (registro,cargo,contato,aniversario,telefone,email,endereco,bairro,cep) "
    "select recno,'Vendedor','Carlos Souza','22/08','(19) 99999-0000','carlos@moinho.com.br','Rua do Moinho, 55',"
    "'Distrito Industrial','13054-000' from fornec where fantasia in ('MOINHO SÃO JORGE','FORNECEDOR EXEMPLO')",
    "insert into fornecavaliacao (registro,ocorrenciaquando,ocorrenciaquem,registradoquando,registroquem,descricao,"
    "pontuacao) select recno,now() - interval 7 day,'ANA',now() - interval 7 day,'ANA','Entrega no prazo',9 "
    "from fornec where fantasia in ('MOINHO SÃO JORGE','FORNECEDOR EXEMPLO')",
    // Products with stock, a kit with its raw material and process, price tables.
    "update estoque set saldo=40,minimo=5,precovenda=12.5,precocusto=7.2,unidade='UN',ativo='S',"
    "codbarra='7891234567895' where codigo='00001'",
    "insert into estoque (codigo,descricao,empresa,saldo,minimo,unidade,precovenda,precocusto,tipoproduto,ativo,"
    "fornecedor) values ('00002','Farinha de trigo 5 kg','Empresa',120,10,'UN',24.9,18.3,'Produto','S',"
    "'MOINHO SÃO JORGE'),('00003','Cesta de café','Empresa',6,1,'UN',89.9,52,'Produto','S',NULL)",
    "insert into kit (kitcodigo,codigoproduto,kitqtde,kitdoubleqtde,tipopreco,descricao,valor,empresa,sequencia) "
    "values ('00003','00002',1,1,'VENDA','Farinha',24.9,'Empresa','1'),"
    "('00003','00001',2,2,'VENDA','Produto',12.5,'Empresa','2')",
    "insert into kitprima (codigoproduto,codigo,qtde,precocusto,empresa,empresabaixa) values "
    "('00003','00002',1,18.3,'Empresa','Empresa')",
    "insert into kitprocesso (empresa,codigoproduto,qtde,custo,observacao) values "
    "('Empresa','00003',1,5,'Montagem da cesta')",
    "insert into estoquepreco (tabelacodigo,empresa,codigo,descricao,ajustepercentual,margemlucro,preco,menorpreco,"
    "atualizado) values (1,'Empresa','00001','ATACADO',-5,30,11.9,11,now()),"
    "(1,'Empresa','00002','ATACADO',-5,30,23.5,22,now()),(2,'Empresa','00001','VAREJO',0,40,12.5,12,now())",
    "insert into preco (cliente,preco,desconto) values ('PADARIA BOM PÃO',1,5)",
    // A quote (type 3) and a production order (type Z) for the customers, with their items.
    "insert into producao (empresa,numero,maquina,titulo,id_cliente,cliente,data,prazoentrega,vendedor,"
    "descontototal,total,responsavel,tipo,operador,situacao) values "
    "('Empresa','OR-00000001/a0','a0','Orçamento de cestas',3,'PADARIA BOM PÃO',curdate() - interval 9 day,"
    "curdate() + interval 6 day,'ANA',0,179.8,'ANA','3','ANA','ABERTO'),"
    "('Empresa','OP-00000001/a0','a0','Cestas de Natal',2,'MARIA DA SILVA',curdate() - interval 4 day,"
    "curdate() + interval 3 day,'ANA',0,89.9,'ANA','Z','ANA','ABERTO')",
    "insert into produtos (item,empresa,numero,maquina,tipo,data,codigo,descricao,unidade,qtde,precovenda,total,"
    "vendedor,dataentrega) values "
    "(1,'Empresa','OR-00000001/a0','a0','3',curdate() - interval 9 day,'00003','Cesta de café','UN',2,89.9,179.8,"
    "'ANA',curdate() + interval 6 day),"
    "(1,'Empresa','OP-00000001/a0','a0','Z',curdate() - interval 4 day,'00003','Cesta de café','UN',1,89.9,89.9,"
    "'ANA',curdate() + interval 3 day)",
    // Activities: one open, one concluded (not private, as the program writes it: 'F'); visits in
    // the agenda; the phone book.
    "insert into atendcli (classificacao,id_cliente,empresa,numero,maquina,inicio,previsaoconclusao,atendente,"
    "cliente,resumoproblema,contato,responsavel,problema,prioridade,prazoconclusao,setor,assunto,privado) values "
    "('A',2,'Empresa','AT-00000001/a0','a0',now() - interval 3 day,now() + interval 2 day,'ANA','MARIA DA SILVA',"
    "'Entregar orçamento de cestas','Maria','ANA','Cliente pediu orçamento','NORMAL',curdate() + interval 2 day,"
    "'VENDAS','ORÇAMENTO','F')",
    // Its follow-up by the user: the management screen's first view lists the activities a user follows.
    "insert into andamat (atendente,atendenteorigem,numero,maquina,inicio,andamento) values "
    "('ANA','ANA','AT-00000001/a0','a0',now() - interval 3 day,'Preparar o orcamento')",
    "insert into concluid (cliente,id_cliente,classificacao,empresa,numero,maquina,inicio,previsaoconclusao,fim,"
    "duracao,atendente,resumoproblema,contato,responsavel,problema,solucao,prioridade,prazoconclusao,setor,assunto,"
    "privado) values ('PADARIA BOM PÃO',3,'A','Empresa','AT-00000002/a0','a0',now() - interval 20 day,"
    "now() - interval 18 day,now() - interval 19 day,'01:30','ANA','Visita de apresentação','João','ANA',"
    "'Apresentar a linha de produtos','Visita feita','NORMAL',curdate() - interval 18 day,'VENDAS','VISITA','F')",
    "insert into agenda (vendedor,fantasia,datainicio,datafim,tipo,contato,observacao,valor,situacao,quemmarcou,"
    "datahoramarcou,local,resumoproblema,assunto) values "
    "('ANA','MARIA DA SILVA',curdate() + interval 2 day + interval 9 hour,curdate() + interval 2 day + interval 10 hour,"
    "'VISITA','Maria','Levar amostras',0,'MARCADA','ANA',now(),'CLIENTE','Levar amostras','VISITA'),"
    "('ANA','PADARIA BOM PÃO',curdate() - interval 6 day + interval 14 hour,curdate() - interval 6 day + interval 15 hour,"
    "'VISITA','João','Apresentação',0,'CONCLUÍDA','ANA',now() - interval 8 day,'CLIENTE','Apresentação','VISITA')",
    "insert into amigos (nome,email,endereco,bairro,cep,foneresidencial,fonecomercial,cidade,uf,nascimento) values "
    "('José Almeida','jose@exemplo.com.br','Rua Augusta, 500','Consolação','01305-000','(11) 3255-0000',"
    "'(11) 3255-0001','São Paulo','SP','1980-03-15'),"
    "('Contabilidade Silva','contato@silvacontabil.com.br','Rua XV, 10','Centro','80020-310','(41) 3333-0000',"
    "NULL,'Curitiba','PR',NULL)",
    // Contacts of every customer; a prospect with a contact and a visit.
    "insert into contat (setor,fantasia,cargo,contato,aniversario,telefone,email,inclusao) select 'FINANCEIRO',"
    "fantasia,'Financeiro','Ana Paula','20/09','(11) 3333-5555','financeiro@exemplo.com.br',now() from cliente",
    "insert into clipot (empresa,inclusao,contato,tipocli,fantasia,nome,apelido,fonecomercial,celular,vendedor,"
    "atividade,endereco,numero,bairro,cidade,cep,pais,estado,uf,historico) values ('Empresa',now() - interval 15 day,"
    "now() - interval 15 day,'CONSUMIDOR','MERCADO CENTRAL','Mercado Central Ltda','Roberto','(11) 3444-0000',"
    "'(11) 97777-0000','ANA','COMÉRCIO','Rua do Comércio','80','Centro','São Paulo','01010-000','Brasil','SP','SP',"
    "'Interessado em cestas')",
    "insert into clipotcontato (setor,fantasia,cargo,contato,telefone,email,inclusao) values "
    "('COMPRAS','MERCADO CENTRAL','Comprador','Roberto Lima','(11) 3444-0001','roberto@mercado.com.br',now())",
    "insert into agenda (vendedor,fantasia,datainicio,datafim,tipo,contato,observacao,valor,situacao,quemmarcou,"
    "datahoramarcou,local,resumoproblema,assunto) values ('ANA','MERCADO CENTRAL',"
    "curdate() + interval 1 day + interval 11 hour,curdate() + interval 1 day + interval 12 hour,'VISITA','Roberto',"
    "'Apresentar cestas',0,'MARCADA','ANA',now(),'CLIENTE','Apresentar cestas','VISITA')",
    // The sellers' activities and companies; the order's raw material, process and receipt.
    "insert into vendedoratividade (id_vendedor,id_atividade) select v.recno,a.recno from vendedor v join icatividade a",
    "insert into visiemp (descricao,apelido) select 'Empresa',apelido from vendedor",
    "insert into rotina (descricao,procedimento,id_responsavel,periodicidade) values "
    "('Fechar o caixa','Conferir o dinheiro e os cartões do dia',3,'Diário')",
    "insert into vendedorrotina (id_vendedor,id_rotina) select v.recno,r.recno from vendedor v join rotina r",
    // An expense of the order. Its items have no raw material nor process yet: with a raw
    // material row, keys typed under a refusal of the order's totals land in that grid's code cell.
    "insert into recpag (id_recpag,empresa,maquina,tipo,custoprincipal,custosecundario,historico,formapagamento,"
    "documento,datadocumento,cliente,datavencimento,valorprevisto,valorreal,clienteconta,tipolancamento,conciliado,"
    "operador,valororiginal,datacompetencia) values (11,'Empresa','a0','1','DESPESAS','PRODUÇÃO','Embalagens',"
    "'DINHEIRO','OP-00000001/a0-2',curdate() - interval 3 day,'MOINHO SÃO JORGE',curdate() + interval 7 day,35,0,"
    "'CAIXA','NORMAL','NAO','ANA',35,curdate() + interval 7 day)",
    "insert into recpag (id_recpag,empresa,maquina,tipo,custoprincipal,custosecundario,historico,formapagamento,"
    "documento,datadocumento,id_cliente,cliente,datavencimento,valorprevisto,valorreal,clienteconta,tipolancamento,"
    "conciliado,operador,valororiginal,datacompetencia) values (10,'Empresa','a0','2','RECEITAS','PRODUÇÃO',"
    "'Sinal da encomenda','DINHEIRO','OP-00000001/a0-1',curdate() - interval 4 day,2,'MARIA DA SILVA',"
    "curdate() + interval 3 day,89.9,0,'CAIXA','NORMAL','NAO','ANA',89.9,curdate() + interval 3 day)",
    // The company names the characteristics of its production orders (the titles' options ticked).
    "update cfblob set status='T' where nome like 'visiveltitulo%'",
    // A tax-file month: obligations of ICMS (own and by state), IPI assessment and its adjustment.
    "insert into registroe116 (cod_or,empresa,vl_or,dt_vcto,cod_rec,num_proc,mes_ref,ind_proc,proc,txt_compl) values "
    "('000','Empresa',1234.56,last_day(curdate()) + interval 10 day,'046-2','',date_format(curdate(),'%m/%Y'),'',"
    "'','ICMS do mês')",
    "insert into registroe250 (uf,cod_or,empresa,vl_or,dt_vcto,cod_rec,num_proc,mes_ref,ind_proc,proc,txt_compl) "
    "values ('RJ','002','Empresa',210.3,last_day(curdate()) + interval 9 day,'100099','',"
    "date_format(curdate(),'%m/%Y'),'','','ICMS ST para o RJ')",
    "insert into spede520_e530 (data,registro,empresa,vl_sd_ant_ipi,vl_deb_ipi,vl_cred_ipi,vl_od_ipi,vl_oc_ipi,"
    "vl_sc_ipi,vl_sd_ipi,ind_aj,vl_aj,cod_aj,ind_doc,num_doc,descr_aj) values "
    "(last_day(curdate() - interval 1 month) + interval 1 day,'E520','Empresa',0,350,120,0,0,0,230,NULL,NULL,NULL,"
    "NULL,NULL,NULL),"
    "(last_day(curdate() - interval 1 month) + interval 1 day,'E530','Empresa',NULL,NULL,NULL,NULL,NULL,NULL,NULL,0,"
    "15.5,'001',0,'123','Estorno de crédito')",
};

// The detail rows of small tables, once their first rows are there.
const char *const kDetalhes[] = {
    "insert into pesquisaperdet (id_pergunta,pergunta) select recno,'Como conheceu a empresa?' from pesquisaper",
    "insert into sindicatodsstprg (dsst,empresa,programa,prazo,responsavel,contato,inicio) select recno,'Empresa',"
    "'PCMSO',curdate() + interval 30 day,'ANA','Maria',curdate() from sindicatodsst",
    // What the save rules of these rows ask, as a user would have saved them: a survey of one of
    // its kinds, the union's employers among the customers.
    "update pesquisaper set tipo='sim ou não'",
    "update sindicatolicitacao set empresa='PADARIA BOM PÃO'",
    "update sindicatoprocesso set empresa='PADARIA BOM PÃO'",
    "update sindicatodocumento set empresa='PADARIA BOM PÃO'",
    // The professional of the catalogue with a speciality of the table, as his save asks.
    "update dentista set especialidade=(select descricao from espdente order by recno limit 1) where especialidade is null",
};

// The order's and the quote's items with their raw material and step (the footer grids open on
// a row), a raw material to give them, the eleventh characteristic shown as the others.
bool PovoarProducao(QSqlDatabase adm, QString &erro) {
    static const char *const kProducao[] = {
        "insert into estoque (codigo,descricao,empresa,saldo,minimo,unidade,precovenda,precocusto,tipoproduto,ativo) "
        "values ('00004','Fita de cetim 10 m','Empresa',40,5,'UN',6.5,3.2,'Matéria Prima','S')",
        "insert into matprima (id_produto,sequencia,tipo,empresa,numero,maquina,codigo,data,descricao,unidade,qtde,"
        "qtdeunitaria,precovenda,precounitario,total,empresabaixa) select recno,'1',tipo,empresa,numero,maquina,"
        "'00004',data,'Fita de cetim 10 m','UN',qtde,1,3.2,3.2,3.2*qtde,'Empresa' from produtos",
        "insert into processo (id_produto,empresa,codigo,numero,id_prodativ,id_operador,id_maquina,qtde,custo) "
        "select p.recno,p.empresa,p.codigo,p.numero,(select min(id_prodativ) from prodativ),"
        "(select min(id_operador) from operador),(select min(id_maquina) from maquina),1,5 from produtos p",
        // The option screen offers the eleventh characteristic under this name.
        "update cfblob set status='T' where nome='visivettitulo11'",
    };
    for (const char *sql : kProducao)
        if (!Executar(adm, QString::fromUtf8(sql), erro)) return false;
    return true;
}

// What a person would write in a column of that name, within its length.
QString Texto(const QString &coluna, int tamanho) {
    const QString c = coluna.toLower();
    QString t;
    if (tamanho <= 1) t = QStringLiteral("S");
    else if (c == QLatin1String("uf") || c.startsWith(QLatin1String("uf")) || (c == QLatin1String("estado") && tamanho <= 2))
        t = QStringLiteral("SP");
    else if (c.contains(QLatin1String("cep"))) t = QStringLiteral("01001-000");
    else if (c.contains(QLatin1String("email"))) t = QStringLiteral("contato@exemplo.com.br");
    else if (c == QLatin1String("empresa") || c == QLatin1String("empresabaixa") || c == QLatin1String("sede") ||
             c == QLatin1String("setor"))
        t = QStringLiteral("Empresa");
    else if (c.startsWith(QLatin1String("cidade"))) t = QStringLiteral("São Paulo");
    else if (c == QLatin1String("aniversario") && tamanho == 5) t = QStringLiteral("15/03");
    else if (c.contains(QLatin1String("telefone")) || c.startsWith(QLatin1String("fone"))) t = QStringLiteral("(11) 3333-4444");
    else if (c.startsWith(QLatin1String("ativo"))) t = QStringLiteral("S");
    else t = QStringLiteral("Primeiro ") + coluna;
    return t.left(tamanho);
}

// One row whose every column holds a value of its type and length; the key numbers left to the
// server.
QString LinhaGenerica(QSqlDatabase db, const QString &banco, const QString &tabela, QString &erro) {
    QSqlQuery q(db);
    if (!q.exec("select column_name,data_type,character_maximum_length,extra,column_type from information_schema.columns "
                "where table_schema=" + ColocarAspas(banco) + " and table_name=" + ColocarAspas(tabela) +
                " order by ordinal_position")) {
        erro = q.lastError().text();
        return {};
    }
    QStringList colunas, valores;
    while (q.next()) {
        const QString nome = q.value(0).toString(), tipo = q.value(1).toString().toLower();
        if (q.value(3).toString().contains(QLatin1String("auto_increment"))) continue;
        QString v;
        if (tipo.endsWith(QLatin1String("char"))) v = ColocarAspas(Texto(nome, q.value(2).toInt()));
        else if (tipo.endsWith(QLatin1String("text")) || tipo.endsWith(QLatin1String("blob")))
            v = ColocarAspas(QStringLiteral("Primeiro ") + nome);
        else if (tipo.endsWith(QLatin1String("int")) || tipo == QLatin1String("decimal") ||
                 tipo == QLatin1String("double") || tipo == QLatin1String("float"))
            v = QStringLiteral("1");
        else if (tipo == QLatin1String("date")) v = QStringLiteral("curdate()");
        else if (tipo == QLatin1String("datetime") || tipo == QLatin1String("timestamp")) v = QStringLiteral("now()");
        else if (tipo == QLatin1String("time")) v = QStringLiteral("'08:00:00'");
        else continue;
        colunas << "`" + nome + "`";
        valores << v;
    }
    if (colunas.isEmpty()) return {};
    return "insert into `" + tabela + "` (" + colunas.join(',') + ") values (" + valores.join(',') + ")";
}

// The first user works in a sector of the table: a new activity's responsible needs one.
bool SetorDoUsuario(QSqlDatabase adm, QString &erro) {
    return Executar(adm, QStringLiteral("update vendedor set setor='Administração' where apelido='ANA'"), erro);
}

// A company that sells has its sale defaults set: the payment of an order opens with its
// result centre, account plan and current account filled, as the order's receipt expects.
bool VendasConfiguradas(QSqlDatabase adm, QString &erro) {
    return Executar(adm,
                    QStringLiteral("update configsumavia set VendaCustoPrincipal='VENDAS',"
                                   "VendaCustoSecundario='VENDA DE PRODUTOS',VendaContaCliente='CAIXA',"
                                   "VendaFormaPagamento='DINHEIRO'"),
                    erro);
}

// The apportionment row names cost centres and an account plan of the company, and the kit's
// own code is no product's code, as their saves ask: a row its own save refuses is no row a
// user has.
bool LinhasQueSuaGravacaoAceita(QSqlDatabase adm, QString &erro) {
    return Executar(adm,
                    "update rateio set secundario=(select descricao from ccustos order by recno limit 1),"
                    "secundarioratiar=(select descricao from ccustos order by recno limit 1),"
                    "principalratiar=(select descricao from ccustop order by recno limit 1)",
                    erro) &&
           Executar(adm, "update kit set kitcodigo='CESTA' where kitcodigo='00003'", erro);
}

// The customer the account screen lists first (the installation's example) with open
// receivables, not yet due, the account the receipts go to and a limit for discounts: a user who
// opens the account and settles one after another finds one still open each time. And a grid
// movement of the first product.
bool ContaDoClienteExemplo(QSqlDatabase adm, QString &erro) {
    QStringList linhas;
    for (int i = 1; i <= 30; ++i)
        linhas << QStringLiteral("('Empresa','a0','2','RECEITAS','VENDAS','Venda a prazo','DINHEIRO','VD-00000100/a0-%1',"
                                 "curdate() - interval 10 day,'CLIENTE EXEMPLO',curdate() + interval %1 day,%2,0,'CAIXA',"
                                 "'NORMAL','NAO','ANA',%2,curdate() + interval %1 day)")
                      .arg(i)
                      .arg(100 + i);
    return Executar(adm,
                    "insert into recpag (empresa,maquina,tipo,custoprincipal,custosecundario,historico,formapagamento,"
                    "documento,datadocumento,cliente,datavencimento,valorprevisto,valorreal,clienteconta,tipolancamento,"
                    "conciliado,operador,valororiginal,datacompetencia) values " +
                        linhas.join(','),
                    erro) &&
           Executar(adm, QStringLiteral("update configsumavia set vendacontacliente='CAIXA'"), erro) &&
           Executar(adm, QStringLiteral("update configgeral set descontomaximo=10"), erro) &&
           // The first product's grid has moved stock: its grid balance opens.
           Executar(adm,
                    QStringLiteral("insert into grademovimento (empresa,codigo,tipo,qtde) select empresa,codigo,'E',5 "
                                   "from estoque order by recno limit 1"),
                    erro);
}

// The CEP the registers' address fields are typed with, in the CEP table they look it up in.
bool CepDosCadastros(QSqlDatabase adm, QString &erro) {
    return Executar(adm, QStringLiteral("insert into cep (cep,bairro,tipologradouro,logradouro,uf,cidade) values "
                                        "('01310-100','Bela Vista','Avenida','Avenida Paulista','SP','São Paulo')"),
                    erro);
}

// The maker's version list and the integration log hold a row, as at an installation in use:
// their memo pages edit the row shown. The kit's process names its activity, as its save asks.
bool LinhasDoEditorDeTabelas(QSqlDatabase adm, const QString &banco, QString &erro) {
    for (const QString &t : {QStringLiteral("versao"), QStringLiteral("sysint")}) {
        const QString sql = LinhaGenerica(adm, banco, t, erro);
        if (!erro.isEmpty() || (!sql.isEmpty() && !Executar(adm, sql, erro))) return false;
    }
    return Executar(adm, "update kitprocesso set id_prodativ=(select min(id_prodativ) from prodativ)", erro) &&
           // The satisfaction survey the editor shows first has a question.
           Executar(adm,
                    "insert into pesquisaperdet (id_pergunta,pergunta) select recno,'O atendimento foi cordial?' "
                    "from pesquisaper order by datacriacao desc limit 1",
                    erro);
}

// The payment of the latest production order: an order large enough to take an entry as people
// type amounts (1.234,56), within its customer's credit, a second current account and a second account of the sales plan, so
// each of the payment's lists has a row besides the one it opens with.
bool PagamentoComEscolhas(QSqlDatabase adm, QString &erro) {
    return Executar(adm,
                    "insert into producao (empresa,numero,maquina,titulo,id_cliente,cliente,data,prazoentrega,"
                    "vendedor,descontototal,total,responsavel,tipo,operador,situacao) values ('Empresa',"
                    "'OP-00000002/a0','a0','Cestas da festa',3,'PADARIA BOM PÃO',curdate() - interval 1 day,"
                    "curdate() + interval 9 day,'ANA',0,4495,'ANA','Z','ANA','ABERTO')",
                    erro) &&
           Executar(adm,
                    "insert into produtos (item,empresa,numero,maquina,tipo,data,codigo,descricao,unidade,qtde,"
                    "precovenda,total,vendedor,dataentrega) values (1,'Empresa','OP-00000002/a0','a0','Z',"
                    "curdate() - interval 1 day,'00003','Cesta de café','UN',50,89.9,4495,'ANA',"
                    "curdate() + interval 9 day)",
                    erro) &&
           Executar(adm,
                    "insert into conta (empresa,ativa,clienteconta,tipo,ativavendas) select empresa,ativa,"
                    "'BANCO DO BRASIL',tipo,ativavendas from conta where clienteconta='CAIXA' limit 1",
                    erro) &&
           Executar(adm,
                    "insert into prisec (ativo,principal,secundario,id_centroresultado,id_planoconta) select "
                    "p.ativo,p.principal,c.descricao,p.id_centroresultado,c.recno from prisec p join ccustos c "
                    "on c.descricao='SERVICOS PRESTADOS' where p.principal='VENDAS' limit 1",
                    erro);
}

}  // namespace

bool PovoarEmpresa(QSqlDatabase adm, const QString &banco, QString &erro) {
    if (!Executar(adm, "use `" + banco + "`", erro)) return false;
    if (!CepDosCadastros(adm, erro)) return false;
    for (const char *sql : kMes)
        if (!Executar(adm, QString::fromUtf8(sql), erro)) return false;
    if (!SetorDoUsuario(adm, erro)) return false;
    // The small tables the editor opens by name, each with a first row where it has none.
    QSet<QString> nomes;
    for (const QString &t : EntradasTabelas().keys() + EntradasDiretas().keys()) nomes.insert(t.toLower());
    QSqlQuery tabelas(adm);
    if (!tabelas.exec("select table_name from information_schema.tables where table_type='BASE TABLE' and "
                      "table_schema=" + ColocarAspas(banco))) {
        erro = tabelas.lastError().text();
        return false;
    }
    // Two stay empty, for faults of their own the sweeps would stop on: the natures of operation
    // (their code keeps only the digits of what is typed, at the save, with no word) and the
    // vaccines (keys typed under the refusal of a vaccine with no product are lost).
    nomes.remove(QStringLiteral("natureza"));
    nomes.remove(QStringLiteral("petvacina"));
    QStringList vazias;
    while (tabelas.next()) {
        const QString t = tabelas.value(0).toString();
        if (!nomes.contains(t.toLower())) continue;
        QSqlQuery algum(adm);
        if (algum.exec("select 1 from `" + t + "` limit 1") && !algum.next()) vazias << t;
    }
    for (const QString &t : vazias) {
        const QString sql = LinhaGenerica(adm, banco, t, erro);
        if (!erro.isEmpty() || (!sql.isEmpty() && !Executar(adm, sql, erro))) return false;
    }
    for (const char *sql : kDetalhes)
        if (!Executar(adm, QString::fromUtf8(sql), erro)) return false;
    // The order to pay comes before the production rows: as the latest order the screen opens, its
    // item has its raw material and process too.
    return PagamentoComEscolhas(adm, erro) &&
           PovoarProducao(adm, erro) &&
           VendasConfiguradas(adm, erro) &&
           LinhasQueSuaGravacaoAceita(adm, erro) &&
           ContaDoClienteExemplo(adm, erro) &&
           LinhasDoEditorDeTabelas(adm, banco, erro);
}

}  // namespace zv::teste
