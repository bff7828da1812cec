/*
 * Carries HTTP digest credentials from one context to later ones. After a 401 the plugin gets the
 * login's credentials; its state can then be copied to the heap, where it outlives the context,
 * and restored into new contexts until the copies are freed.
 */
#include "onvif_soap.h"

#include <stdlib.h>
#include <string.h>

int onvifc_digest_enter(struct soap *soap, struct http_da_info *info, const char *user,
                        const char *password)
{
  struct http_da_data *data = (struct http_da_data *)soap_lookup_plugin(soap, HTTP_DA_ID);
  memset(info, 0, sizeof *info);
  /* The plugin only keeps a nonce for a Digest challenge; a realm without one
   * came from Basic, which would carry the password in clear. */
  if (soap->error != 401 || !soap->authrealm || !data || !data->nonce)
    return 0;
  http_da_save(soap, info, soap->authrealm, user ? user : "", password ? password : "");
  return 1;
}

static char *copy_text(const char *text)
{
  return text ? strdup(text) : NULL;
}

/* Overwrites the pointers without freeing them, so the record must hold no earlier copies. */
void onvifc_digest_copy(onvifc_digest_state *to, const struct http_da_info *from)
{
  to->info.authrealm = copy_text(from->authrealm);
  to->info.userid = copy_text(from->userid);
  to->info.passwd = copy_text(from->passwd);
  to->info.nonce = copy_text(from->nonce);
  to->info.opaque = copy_text(from->opaque);
  to->info.qop = copy_text(from->qop);
  to->info.alg = copy_text(from->alg);
}

void onvifc_digest_restore(struct soap *soap, onvifc_digest_state *state)
{
  /* A zeroed or freed record has no nonce and leaves the context untouched. */
  if (state->info.nonce)
    http_da_restore(soap, &state->info);
}

void onvifc_digest_free(onvifc_digest_state *state)
{
  free(state->info.authrealm);
  free(state->info.userid);
  if (state->info.passwd)
    memset(state->info.passwd, 0, strlen(state->info.passwd));
  free(state->info.passwd);
  free(state->info.nonce);
  free(state->info.opaque);
  free(state->info.qop);
  free(state->info.alg);
  /* Null pointers make a second free harmless and turn a later restore into a no-op. */
  memset(state, 0, sizeof *state);
}
