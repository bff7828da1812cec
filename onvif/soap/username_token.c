/*
 * Adds a WS-Security UsernameToken with a hashed password to a context's SOAP header.
 * onvifc_add_username_token allocates the parts from the context, picks the creation time, then
 * makes the nonce, the digest over both and the Base64 form of the nonce. Nonce and time must be
 * the same in the digest and in the header, or the device cannot reproduce the hash.
 */
#include "onvif_soap.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "quillon.h"

#define WSSE_PASSWORD_DIGEST \
  "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest"
#define WSSE_BASE64_BINARY \
  "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary"

size_t onvifc_base64_encode(const unsigned char *data, size_t len, char *out, size_t out_size);

/* Writes 8 + 4 + 8 hex digits, which is 20 characters and the terminator. The atomic counter gives
   threads calling within the same second different middle digits, until it wraps after 65536
   calls. */
void onvifc_make_nonce(char nonce[21])
{
  static unsigned short counter;
  unsigned short count = __atomic_add_fetch(&counter, 1, __ATOMIC_RELAXED);
  unsigned int now = (unsigned int)time(NULL);
  unsigned int noise = (unsigned int)random();
  snprintf(nonce, 21, "%8.8x%4.4hx%8.8x", now, count, noise);
}

/* Base64 of SHA-1 over nonce, created and password, in that order. The nonce goes in as its 20 raw
   characters, not as Base64. The 20 hash bytes encode to 28 characters, hence out[29]. */
void onvifc_password_digest(const char nonce[20], const char *created, const char *password,
                            char out[29])
{
  matrixDigestContext_t ctx;
  unsigned char hash[20];
  matrixSha1Init(&ctx);
  matrixSha1Update(&ctx, (const unsigned char *)nonce, 20);
  matrixSha1Update(&ctx, (const unsigned char *)created, (uint32_t)strlen(created));
  matrixSha1Update(&ctx, (const unsigned char *)password, (uint32_t)strlen(password));
  matrixSha1Final(&ctx, hash);
  onvifc_base64_encode(hash, sizeof hash, out, 29);
}

/* Reuses a header already on the context. New parts are zeroed, so members not set here stay null. */
static struct _wsse__Security *security_header(struct soap *soap)
{
  if (!soap->header) {
    soap->header = onvifc_soap_zalloc(soap, sizeof *soap->header);
    if (!soap->header)
      return NULL;
  }
  if (!soap->header->wsse__Security)
    soap->header->wsse__Security = onvifc_soap_zalloc(soap, sizeof(struct _wsse__Security));
  return soap->header->wsse__Security;
}

static void local_clock_text(char out[32])
{
  time_t now = time(NULL);
  struct tm utc;
  gmtime_r(&now, &utc);
  strftime(out, 32, "%Y-%m-%dT%H:%M:%SZ", &utc);
}

int onvifc_add_username_token(struct soap *soap, const char *user, const char *password,
                              const char *created)
{
  struct _wsse__Security *security = security_header(soap);
  struct _wsse__UsernameToken *token = onvifc_soap_zalloc(soap, sizeof *token);
  struct _wsse__Password *digest_element = onvifc_soap_zalloc(soap, sizeof *digest_element);
  struct _wsse__Nonce *nonce_element = onvifc_soap_zalloc(soap, sizeof *nonce_element);
  char *digest = onvifc_soap_zalloc(soap, 29);
  char *nonce_text = onvifc_soap_zalloc(soap, 29);
  char *created_text = onvifc_soap_zalloc(soap, 32);
  char nonce[21];
  if (!security || !token || !digest_element || !nonce_element || !digest || !nonce_text ||
      !created_text)
    return SOAP_EOM;

  /* A null or empty time falls back to this machine's clock in UTC. */
  if (created && *created)
    snprintf(created_text, 32, "%s", created);
  else
    local_clock_text(created_text);
  onvifc_make_nonce(nonce);
  onvifc_password_digest(nonce, created_text, password ? password : "", digest);
  onvifc_base64_encode((const unsigned char *)nonce, 20, nonce_text, 29);

  digest_element->__item = digest;
  digest_element->Type = WSSE_PASSWORD_DIGEST;
  nonce_element->__item = nonce_text;
  nonce_element->EncodingType = WSSE_BASE64_BINARY;
  /* soap_strdup ties the copy to the context, so the caller's string need not outlive this call. */
  token->Username = soap_strdup(soap, user ? user : "");
  token->Password = digest_element;
  token->Nonce = nonce_element;
  token->wsu__Created = created_text;
  security->UsernameToken = token;
  return token->Username ? SOAP_OK : SOAP_EOM;
}

#undef WSSE_PASSWORD_DIGEST
#undef WSSE_BASE64_BINARY
